// TPixelBlock: a renderer-owned pixel arena that pictures borrow for their pixels. The
// owner advances and resets the used count; pictures never free the block.
#pragma once

#include <cstdint>

struct TPixelBlock {
    uint8_t* data = nullptr;
    int32_t capacity = 0;
    int32_t used = 0;
};
