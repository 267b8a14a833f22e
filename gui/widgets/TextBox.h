// TextBox: the toolkit's editable text: a caret, a selection, keyboard and mouse editing,
// the clipboard, optional word wrap and a placeholder. The text is UTF-8 and every position
// a byte offset. Lines end at line feeds; rows are the visual rows after word wrap.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/HighlightSpan.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/LangInterface.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class TextRowLayout;

// One edit: the inserted bytes, or the bytes about to be removed.
struct TextChange {
    bool removed = false;
    int32_t position = 0;
    int32_t length = 0;
    std::string text;
};

class TextBox : public CssSkinnedObject, public Container, public TooltipHolder {
public:
    struct Caret {
        uint64_t position = 0;
        // Not kept in order while a selection grows; equal when there is none.
        uint64_t selectionStart = 0;
        uint64_t selectionEnd = 0;
        // Characters from the row start kept by Up and Down; 0 = not known.
        uint64_t column = 0;
    };
    struct Line {
        uint64_t start = 0;
        // Including the line feed that ends it.
        uint64_t length = 0;
        uint32_t markerColor = 0;
        bool hasMarker = false;
    };
    struct Row {
        uint64_t start = 0;
        // Including a line feed, space or tab consumed at its end.
        uint64_t length = 0;
        int32_t line = 0;
    };

    // Rows beyond this many are not made.
    static constexpr size_t kMaxRows = 100000;

    TextBox();
    ~TextBox() override;

    // Told of every edit; a removal has a negative length.
    virtual void TextChanged(int32_t position, int32_t length);
    virtual void Reflow();

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    void Fit() override;
    Component* GetComponentAt(float, float) override { return this; }

    const std::string& GetText() const { return text; }
    // Caret, selection and scroll position are kept, lowered to the new length.
    void SetText(const std::string& newText);
    void Clear() { SetText(std::string()); }
    bool IsEmpty() const { return text.empty(); }
    void SetPlaceholder(const std::string& newPlaceholder) { placeholder = newPlaceholder; }
    // Logical pixels.
    void SetWidth(int32_t width);
    void EnableWordWrap();
    void SetSingleLine() { singleLine = true; }
    bool IsSingleLine() const { return singleLine; }
    // Shows a "*" for every byte of the text (a secret), which never goes to the clipboard.
    void SetMasked() { masked = true; }
    bool IsMasked() const { return masked; }
    // Takes no typing, as a disabled box, but looks disabled only while its parent is: a
    // control that shows a value it edits by other means.
    void SetReadOnly() {
        readOnly = true;
        SetEnabled(false);
    }
    bool LooksDisabled() const;
    // Drawn as the box that takes the keys: a read-only box never is, as it takes no typing.
    bool ShowsFocus() const { return HasFocus() && !readOnly; }

    // The text position under a point of the box's frame.
    uint64_t PositionAt(int32_t x, int32_t y);
    int32_t GetLineAt(uint64_t position) const;
    int32_t GetRowAt(uint64_t position) const;
    int32_t GetCaretRow() const;
    // -1 for a byte without a row (past the row cap or the text).
    int32_t GetRowOfByte(uint64_t position) const;
    int32_t GetLastRowOfLine(int32_t line) const;
    void ScrollToRow(int32_t row);
    void CenterRow(int32_t row);
    void ScrollToCaret();

    // Search highlights: a span at every offset where the needle starts.
    void HighlightOccurrences(const std::string& needle);
    void SetLineMarker(int32_t line, uint32_t color);
    void ClearLineMarkers();

    const std::vector<Line>& GetLines() const { return lines; }
    const std::vector<Row>& GetRows() const { return rows; }
    const std::vector<HighlightSpan>& GetOccurrenceSpans() const { return occurrenceSpans; }
    int32_t GetTextLeftOffset() const { return textLeftOffset; }
    uint32_t GetSelectionColor() const { return selectionStyle.textColor; }

    std::vector<std::function<void(const TextChange&)>> editListeners;
    std::vector<ClickCallback> textChangedCallbacks;
    std::vector<ClickCallback> caretMovedCallbacks;
    EnableCondition enableCondition;
    std::vector<ClickCallback> afterDrawCallbacks;
    // Only the first record is moved by the box's own handling; drawing draws them all.
    std::vector<Caret> carets;
    // Used by the script editor; deleted with the box.
    std::unique_ptr<LangInterface> languageService;

protected:
    // The row's bytes as the box holds them.
    std::string_view RowText(size_t row) const;
    void DrawCaretAndSelection();
    void RestartBlink() { blinkStart = std::chrono::steady_clock::now(); }
    int64_t BlinkMilliseconds() const;
    void ApplySelectionStyle();
    float PadLeft() const { return noPadding ? 0 : paddingLeft; }
    float PadTop() const { return noPadding ? 0 : paddingTop; }

    int32_t fixedWidth = 10000;
    std::string text;
    std::string placeholder;
    int32_t textLeftOffset = 0;
    ItemStyle selectionStyle{"selection"};
    std::vector<Line> lines;
    std::vector<Row> rows;
    std::vector<int32_t> lastRowOfLine;
    std::vector<HighlightSpan> occurrenceSpans;
    std::vector<std::unique_ptr<TextCache>> rowCaches;
    bool wordWrap = false;
    bool noPadding = false;
    // The script editor keeps its code font through re-flows.
    bool keepsFont = false;
    // Draws the caret in the script colour "caret".
    bool scriptCaret = false;
    bool singleLine = false;
    bool masked = false;
    bool readOnly = false;
    // What a masked box shows: as many "*" as the text has bytes, so that every offset stays.
    mutable std::string maskText;
    // A high surrogate typed alone waits for its partner.
    char16_t pendingHighSurrogate = 0;
    std::chrono::steady_clock::time_point blinkStart;
    std::unique_ptr<TextRowLayout> rowLayout;

private:
    bool HandleKey(Event* event, bool enabled);
    bool HandleCharacter(Event* event, bool enabled);
    bool HandleMouse(Event* event);
    void CaretMoved();
    void EditEnd();
    void DeleteRange(uint64_t start, uint64_t end);
    void InsertAtCaret(const std::string& bytes);
    void IndentBlock(bool outdent);
    void CopySelection();
    void Paste();
    void ScrollTo(int32_t offset);
};
