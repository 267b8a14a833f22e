// The breakpoint table and its line index.
#include "devtools/BreakpointTable.h"

#include "devtools/DebuggerSession.h"

namespace {

// Calls action(name, line) for every complete pair whose line is an int.
template <class Action> void ForEachBreakpointPair(std::string_view payload, Action action) {
    const std::vector<std::string_view> tokens = SplitCommandPayload(payload);
    // Stepping by two while i + 1 is in range drops a name without a line: "a;5;b" calls the
    // action for (a, 5) and stops at i = 2.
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
    // An equal key goes after the equal ones already there.
    const auto added = byLineAndName.emplace(std::pair(line, name), arrivals);
    // Multimap iterators stay valid while other entries come and go, so the arrival map can hold
    // one per breakpoint. Both containers carry the same arrival number and must change together.
    inArrivalOrder.emplace(arrivals++, added);
    ++perLine[line];
}

bool BreakpointTable::Remove(std::string_view name, int32_t line) {
    const std::pair<int32_t, std::string> key(line, name);
    // The lower bound is the oldest of several equal entries, so one call removes one breakpoint
    // and leaves its later duplicates.
    const auto first = byLineAndName.lower_bound(key);
    if (first == byLineAndName.end() || first->first != key) return false;
    // This goes first because the arrival number is read from the entry that the next line
    // destroys.
    inArrivalOrder.erase(first->second);
    byLineAndName.erase(first);
    // A count of zero must not stay behind, since HasLine only looks whether the line has an
    // entry.
    if (--perLine[line] == 0) perLine.erase(line);
    return true;
}

size_t BreakpointTable::CountAt(int32_t line, std::string_view name) const {
    // The line check comes first so that a line without breakpoints costs no string copy.
    return HasLine(line) ? byLineAndName.count(std::pair(line, std::string(name))) : 0;
}

std::vector<Breakpoint> BreakpointTable::GetBreakpoints() const {
    std::vector<Breakpoint> list;
    list.reserve(inArrivalOrder.size());
    for (const auto& [arrival, entry] : inArrivalOrder)
        list.push_back({entry->first.first, entry->first.second});
    return list;
}

void BreakpointTable::Clear() {
    // The arrival counter is not reset; it only has to keep growing for the order to hold.
    inArrivalOrder.clear();
    byLineAndName.clear();
    perLine.clear();
}

BreakpointTable& Breakpoints() {
    static BreakpointTable table;
    return table;
}
