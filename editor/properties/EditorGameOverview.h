// EditorGameOverview: the game's objects counted and sized per kind when the page is built,
// and, on request, its texts in the editing language counted per speaker.
#pragma once

#include <cstdint>
#include <string>

#include "editor/objects/QelEditor.h"

class Button;
class Label;
class TextBox;

// A byte count as the number and unit the overview shows: above 1,000,000 in whole "MB",
// above 1000 in whole "KB", else in "Bytes".
void FormatMemorySize(uint64_t bytes, std::string& number, std::string& unit);

class EditorGameOverview : public QelEditor {
public:
    // The kinds of the overview's rows, in their order.
    enum Row : int32_t { kScenes, kMenus, kCharacters, kInterfaces, kFonts, kItems, kAnimations, kCursors, kTexts, kRowCount };

    EditorGameOverview();
    // "CalculateMemSize" computes the sizes when they were not yet; any other name is logged.
    void SetParameter(const wxString& name, const wxString& value) override;
    void CountWords();

    Label* GetCountLabel(int32_t row) const { return rows[row].count; }
    Label* GetNumberLabel(int32_t row) const { return rows[row].number; }
    Label* GetUnitLabel(int32_t row) const { return rows[row].unit; }
    Label* GetTotalNumber() const { return total.number; }
    Label* GetTotalUnit() const { return total.unit; }
    Label* GetGameNumber() const { return gameProperties.number; }
    Label* GetGameUnit() const { return gameProperties.unit; }
    Button* GetCountWordsButton() const { return countWords; }
    TextBox* GetStatistics() const { return statistics; }

private:
    struct SizeLabels {
        Label* count = nullptr;
        Label* number = nullptr;
        Label* unit = nullptr;
    };
    void ComputeSizes();

    bool sizesComputed = false;
    SizeLabels total, gameProperties;
    SizeLabels rows[kRowCount];
    Button* countWords;
    TextBox* statistics;
};
