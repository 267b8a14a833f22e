// CheckListBox: a list box that is its own provider and shows a check box in front of the
// rows that have one. Rows are neither reordered nor edited.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"

class CheckListBox : public ListBox, public DataProvider {
public:
    CheckListBox();

    // Also the provider's handler, which the list asks about pointer moves: that call handles
    // nothing.
    bool HandleEvent(Event* event) override;
    void Layout() override;

    uint64_t GetCount(bool) override { return rows.size(); }
    const char* GetText(uint64_t row) override { return rows[row].c_str(); }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    // Runs the selection callbacks with 0.
    void OnSelectionChanged(const std::vector<uint64_t>&) override;
    bool IsItemShown(uint64_t) override { return true; }
    bool HasCustomDraw() override { return true; }
    void DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected,
                  int32_t textX, int32_t textY, TextCache* cache) override;

    // Unchecked, with a check box; invalidating also drops every cached row.
    void AddItem(const std::string& text, bool invalidate = false);
    void AddItemWithoutCheckBox(const std::string& text);
    void SetChecked(uint64_t row, bool on);
    // False for a row beyond the marks.
    bool IsChecked(uint64_t row) const { return row < checked.size() && checked[row]; }
    void SetItemText(uint64_t row, const std::string& text);
    const std::string& GetItemText(uint64_t row) const { return rows[row]; }
    void RemoveItem(uint64_t row);
    void Clear();
    bool IsEmpty() const { return rows.empty(); }

    std::vector<std::function<void(int64_t)>> checkCallbacks;
    std::vector<std::function<void(int32_t)>> selectionCallbacks;

private:
    CheckBox checkBox;
    std::vector<std::string> rows;
    std::vector<bool> checked;
    std::vector<bool> hasCheckBox;
    bool handling = false;
};
