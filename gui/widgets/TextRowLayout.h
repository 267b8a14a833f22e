// TextRowLayout: a text box's rows after word wrap and its lines, kept from one layout to the
// next, so that after an edit only the rows whose breaking looked at a changed byte are broken
// and measured again; the rows after the change are taken over, shifted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/TextBox.h"

class GuiFont;

class TextRowLayout {
public:
    // Everything besides the text that decides where rows break.
    struct Breaking {
        GuiFont* font = nullptr;
        uint32_t fontRevision = 0;
        bool backgroundAware = false;
        bool fixedLineHeight = false;
        int32_t available = 0;
        bool wordWrap = false;
        bool operator==(const Breaking&) const = default;
    };

    // The rows and lines of text, as breaking the whole text gives them. A zero byte is an
    // ordinary character: only line feeds and the text's end close a line. At most
    // TextBox::kMaxRows + 1 rows are made.
    void Update(const std::string& text, const Breaking& breaking);

    const std::vector<TextBox::Row>& Rows() const { return rows; }
    const std::vector<TextBox::Line>& Lines() const { return lines; }
    const std::vector<int32_t>& LastRowOfLine() const { return lastRowOfLine; }

private:
    struct Scan {
        uint64_t end = 0;
        // One past the last byte the breaking looked at; past the text when it met the end.
        uint64_t examinedEnd = 0;
        bool endsLine = false;
    };

    Scan ScanRow(const std::string& text, uint64_t start) const;
    // False once the row cap is passed.
    bool Push(uint64_t start, const Scan& scan);
    void BreakAll(const std::string& text);
    void BreakChanged(const std::string& text);

    std::string laidOut;
    Breaking breaking;
    bool valid = false;
    bool capped = false;
    std::vector<TextBox::Row> rows;
    std::vector<TextBox::Line> lines;
    std::vector<int32_t> lastRowOfLine;
    // Per row: one past the furthest byte it or any row before it looked at. Rising, so that
    // a binary search finds the first row an edit reaches; a row taken over after an edit may
    // carry a larger value than a fresh layout would, which only breaks a few rows more.
    std::vector<uint64_t> examinedEnds;
    std::vector<uint8_t> endsLine;
    uint64_t lineStart = 0;
    // The rows after the kept ones while an edit is laid out, held to keep their room.
    std::vector<TextBox::Row> tailRows;
    std::vector<uint64_t> tailExaminedEnds;
    std::vector<uint8_t> tailEndsLine;
};
