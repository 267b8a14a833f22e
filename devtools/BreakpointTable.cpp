// The breakpoint table and its line index.
#include "devtools/BreakpointTable.h"

#include "devtools/DebuggerSession.h"

namespace {

// Calls action(name, line) for every complete pair whose line is an int.
template <class Action> void ForEachBreakpointPair(std::string_view payload, Action action) {
    const std::vector<std::string_view> tokens = SplitCommandPayload(payload);
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        int32_t line = 0;
        if (ParseCommandInt(tokens[i + 1], line)) action(tokens[i], line);
    }
}

} // namespace

void BreakpointTable::AddFromPayload(std::string_view payload) {
    ForEachBreakpointPair(payload,
                          [this](std::string_view name, int32_t line) { Add(std::string(name), line); });
}

void BreakpointTable::RemoveFromPayload(std::string_view payload) {
    ForEachBreakpointPair(payload, [this](std::string_view name, int32_t line) { Remove(name, line); });
}

void BreakpointTable::Add(const std::string& name, int32_t line) {
    lineIndex[line].push_back(breakpoints.size());
    breakpoints.push_back({line, name});
}

bool BreakpointTable::Remove(std::string_view name, int32_t line) {
    for (size_t i = 0; i < breakpoints.size(); ++i) {
        if (breakpoints[i].line != line || breakpoints[i].name != name) continue;
        breakpoints.erase(breakpoints.begin() + std::ptrdiff_t(i));
        // Later records moved down one position.
        ClearLineIndex();
        for (size_t position = 0; position < breakpoints.size(); ++position)
            lineIndex[breakpoints[position].line].push_back(position);
        return true;
    }
    return false;
}

size_t BreakpointTable::CountAt(int32_t line, std::string_view name) const {
    const auto found = lineIndex.find(line);
    if (found == lineIndex.end()) return 0;
    size_t count = 0;
    for (const size_t position : found->second)
        if (breakpoints[position].name == name) ++count;
    return count;
}

void BreakpointTable::Clear() {
    breakpoints.clear();
    ClearLineIndex();
}

BreakpointTable& Breakpoints() {
    static BreakpointTable table;
    return table;
}
