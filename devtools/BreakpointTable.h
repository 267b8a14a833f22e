// BreakpointTable: the breakpoints the editor set, in the order they arrived (equal ones may
// repeat and each stops once), with an index by line for the script hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct Breakpoint {
    int32_t line = 0;
    std::string name; // Lua: the chunk name; Orvex: the script object's reference text
};

class BreakpointTable {
public:
    // LSET and LDEL payloads: "name;line;name;line;...". A pair whose line is no int, and an
    // odd last name, do nothing.
    void AddFromPayload(std::string_view payload);
    void RemoveFromPayload(std::string_view payload);

    void Add(const std::string& name, int32_t line);
    // The first breakpoint with the exact name and line; false when none matches.
    bool Remove(std::string_view name, int32_t line);
    bool HasLine(int32_t line) const { return !perLine.empty() && perLine.count(line) != 0; }
    // How many breakpoints on the line carry the name (byte-exact): each one stops.
    size_t CountAt(int32_t line, std::string_view name) const;

    // In the order they arrived.
    std::vector<Breakpoint> GetBreakpoints() const;
    void Clear();

private:
    // A removal finds its breakpoint and lets go of it without moving the others: an editor (or
    // a peer posing as one) may send hundreds of thousands of pairs in one message.
    using ByLineAndName = std::multimap<std::pair<int32_t, std::string>, uint64_t>;

    // Equal ones oldest first, each with its arrival number.
    ByLineAndName byLineAndName;
    std::map<uint64_t, ByLineAndName::const_iterator> inArrivalOrder;
    std::unordered_map<int32_t, size_t> perLine;
    uint64_t arrivals = 0;
};

// The process-wide table of the debug session.
BreakpointTable& Breakpoints();
