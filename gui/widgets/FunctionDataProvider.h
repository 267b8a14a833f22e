// FunctionDataProvider: the function outline of a script editor, for a list box. Selecting
// a row puts the editor's caret on the function's name.
#pragma once

#include <vector>

#include "gui/widgets/DataProvider.h"
#include "gui/widgets/HighlightPatterns.h"

class ScriptEditor;

class FunctionDataProvider : public DataProvider {
public:
    FunctionDataProvider() = default;
    // Tells the editor and detaches from the list box, whichever still holds it.
    ~FunctionDataProvider() override;

    uint64_t GetCount(bool) override { return entries.size(); }
    const char* GetText(uint64_t row) override { return entries[row].label.c_str(); }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    // Exactly one existing row: the caret jumps to the function.
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

    // Drops the list box's cached rows, then replaces the entries.
    void SetFunctions(const std::vector<FunctionEntry>& functions);
    void Clear() { entries.clear(); }
    const std::vector<FunctionEntry>& GetFunctions() const { return entries; }

    ScriptEditor* editor = nullptr;

private:
    std::vector<FunctionEntry> entries;
};
