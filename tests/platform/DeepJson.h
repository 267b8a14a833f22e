// Test helper: JSON texts nested as deep as asked, as a stranger sends them to stack a reader
// over: arrays within arrays, closed or left open as the million brackets were.
#pragma once

#include <cstddef>
#include <string>

// depth arrays around the innermost value, each closed when closed is set.
inline std::string NestedJsonArrays(size_t depth, bool closed = true, const std::string& innermost = "1") {
    return std::string(depth, '[') + innermost + (closed ? std::string(depth, ']') : std::string());
}

// A million open brackets: deep enough to overflow any recursive parse or walk.
inline std::string MillionOpenBrackets() {
    return NestedJsonArrays(1000000, false, "");
}
