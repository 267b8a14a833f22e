// DebuggerLists: the rows of the debugger's call stack, the selected frame's variables
// ("name = value") and the player's log, read from the session stores, which outlive the lists.
// Choosing a stack frame shows its script with the current line marked: a project script from
// the project, a file from the disk, any other script asked of the player (LSRC).
#pragma once

#include <string>

#include "gui/widgets/DataProvider.h"

class ReadOnlyDebugProvider : public DataProvider {
public:
    ReadOnlyDebugProvider() {
        editable = false;
        reorderable = false;
    }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}
};

class CallstackDataProvider : public ReadOnlyDebugProvider {
public:
    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
};

class VariablesDataProvider : public ReadOnlyDebugProvider {
public:
    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;

private:
    std::string text; // the last row asked for
};

// Its first row says how many older lines the log let go of, once it let go of some.
class LogDataProvider : public ReadOnlyDebugProvider {
public:
    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;

private:
    std::string note;
};

// Shows frame selection[0] when exactly one row is selected.
void GoToStackFrame(const std::vector<uint64_t>& selection);
