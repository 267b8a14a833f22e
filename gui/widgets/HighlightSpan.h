// A coloured byte range of an editable text: colouring spans and search highlights.
#pragma once

#include <cstdint>

struct HighlightSpan {
    uint64_t start = 0;
    // Exclusive.
    uint64_t end = 0;
    // Packed with red in the lowest byte.
    uint32_t color = 0;
    int32_t second = -1;
    void* pointer = nullptr;
};
