// Colour byte orders meet here. The render pass and running animations build colours as
// 0xRRGGBB (red in bits 16-23); pictures and the renderer take red in the lowest byte.
#pragma once

#include <cstdint>

// 0xRRGGBB to 0xBBGGRR; the top byte is dropped.
constexpr uint32_t RgbToRedLow(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}
