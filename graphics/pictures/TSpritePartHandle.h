// TSpritePartHandle: one rectangle of a picture stored in a texture page. Source and page
// rectangles have the same size; right and bottom edges are exclusive.
#pragma once

#include <cstdint>

class TFramebuffer;

struct TSpritePartHandle {
    enum : uint8_t { kBorderLeft = 1, kBorderRight = 2, kBorderTop = 4, kBorderBottom = 8 };

    int32_t sourceX1 = 0;
    int32_t sourceY1 = 0;
    int32_t sourceX2 = 0;
    int32_t sourceY2 = 0;
    float pageX = 0;
    float pageY = 0;
    int32_t pageX1 = 0;
    int32_t pageY1 = 0;
    int32_t pageX2 = 0;
    int32_t pageY2 = 0;
    // -1: no page; the part shows the render target instead.
    int32_t pageIndex = -1;
    TFramebuffer* renderTarget = nullptr;
    // A border column or row copies the neighbouring tile for filtering and is not drawn.
    uint8_t borderFlags = 0;
};
