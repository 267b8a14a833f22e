// Regular-expression work of the script editor: colouring rules turned into spans, and the
// function outline of Lua text. Patterns are PCRE; offsets are bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widgets/HighlightSpan.h"

struct HighlightRule {
    std::string pattern;
    // A name of the skin's script colours.
    std::string colorName;
};

struct FunctionEntry {
    std::string label;
    // Byte offset of the function's name.
    int32_t position = 0;
};

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). Patterns run in UTF-8 mode only over such text.
bool IsValidUtf8(std::string_view text);

// Appends an entry per match: the label runs from the start slot (the fallback slot when
// that group did not take part) to the end slot, followed by the suffix slots' text when a
// suffix start slot is given (not -1). Slot 2n and 2n + 1 are group n's start and end.
void CollectFunctionMatches(const std::string& pattern, std::string_view text,
                            std::vector<FunctionEntry>& entries, int startSlot, int endSlot, int fallbackSlot,
                            int suffixStartSlot, int suffixEndSlot, bool utf);
// The outline of Lua text: declarations first, then assignments of functions.
std::vector<FunctionEntry> CollectLuaFunctions(std::string_view text, bool utf);
// Inserts a span per match, kept sorted by start (equal starts after those already there).
// A pattern that does not compile adds nothing.
void ApplyHighlightRule(const HighlightRule& rule, std::string_view text, std::vector<HighlightSpan>& spans,
                        uint32_t color, bool utf);
// Of overlapping or touching spans the first one stays.
void MergeHighlightSpans(std::vector<HighlightSpan>& spans);
