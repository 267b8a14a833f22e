// StringVecDataProvider: rows from a list of strings, with callbacks told of a single
// selected row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/DataProvider.h"

class StringVecDataProvider : public DataProvider {
public:
    uint64_t GetCount(bool) override { return rows.size(); }
    const char* GetText(uint64_t row) override { return rows[row].c_str(); }
    void MoveItem(uint64_t from, uint64_t to) override;
    void SetText(uint64_t row, const std::string& text) override { rows[row] = text; }
    // Runs the callbacks only when exactly one row is selected.
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

    // Callers that change the rows of a shown list invalidate its rows themselves.
    void AddString(const std::string& text) { rows.push_back(text); }
    void Clear() { rows.clear(); }
    // Replaces every row and drops the owner list's cached rows.
    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& GetItems() const { return rows; }

    std::vector<std::function<void(int64_t)>> selectionCallbacks;

private:
    std::vector<std::string> rows;
};
