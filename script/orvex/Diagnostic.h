// One message of an Orvex compilation. The parser's error listener appends syntax errors to the
// compilation's list; the compiler's check context holds that list and adds its own errors.
#pragma once

#include <cstdint>
#include <string>

// Positions are token indices into the unit's token list.
struct Diagnostic {
    std::string text; // UTF-8
    int32_t kind = 0; // 1 for the type checker's errors, 0 for syntax errors and warnings
    int32_t firstToken = -1;
    int32_t lastToken = -1;
};
