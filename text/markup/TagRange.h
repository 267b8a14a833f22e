// TagRange: one markup tag as text drawing reads it.
#pragma once

#include <cstdint>

class FXTag;

struct TagRange {
    int64_t start = 0;
    int64_t end = 0;    // exclusive
    int32_t color = -1; // 0x00BBGGRR, or -1 for none
    int32_t subFont = -1;
    FXTag* tag = nullptr;
};
