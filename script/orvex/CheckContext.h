// The record of one compilation that its caller owns; the parser's error listener appends the
// syntax errors to its diagnostics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One message of a compilation. Positions are token indices into the unit's token list.
struct Diagnostic {
    std::string text; // UTF-8
    int32_t kind = 0; // 1 for the type checker's errors, 0 for syntax errors and warnings
    int32_t firstToken = -1;
    int32_t lastToken = -1;
};

class CheckContext {
public:
    std::vector<Diagnostic> diagnostics;
};
