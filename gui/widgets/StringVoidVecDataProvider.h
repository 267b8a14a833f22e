// StringVoidVecDataProvider: rows of strings with one user-data pointer per row (not owned).
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/DataProvider.h"

class StringVoidVecDataProvider : public DataProvider {
public:
    uint64_t GetCount(bool) override { return rows.size(); }
    const char* GetText(uint64_t row) override { return rows[row].c_str(); }
    // The row's text and user data move together.
    void MoveItem(uint64_t from, uint64_t to) override;
    void SetText(uint64_t row, const std::string& text) override { rows[row] = text; }
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    void AddString(const std::string& text, void* data);
    void Clear();
    void* GetUserData(uint64_t row) const { return userData[row]; }
    void SetUserData(uint64_t row, void* data) { userData[row] = data; }

private:
    std::vector<std::string> rows;
    std::vector<void*> userData;
};
