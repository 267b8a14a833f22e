// Trimming of fully transparent borders (alpha 0) of 4-byte pictures. The results are an
// offset from the rectangle's origin and a new width and height.
#pragma once

#include <cstdint>

// A whole picture, rows packed.
void TrimTransparentImage(const uint8_t* pixels, int32_t& x, int32_t& y, int32_t& width, int32_t& height);
// A rectangle at (originX, originY) of a picture whose rows are rowLength pixels long.
void TrimTransparentRect(const uint8_t* pixels, int32_t rowLength, int32_t originX, int32_t originY, int32_t& x,
                         int32_t& y, int32_t& width, int32_t& height);
