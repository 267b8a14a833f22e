// Colour arithmetic on packed 0xAARRGGBB colours.
#pragma once

#include <cstdint>

// Each channel (c1 * c2) / 255, truncated.
uint32_t MultiplyColors(uint32_t a, uint32_t b);
// Red, green and blue trunc(b*(1 - t) + a*t); alpha 0.
uint32_t LerpColorRGB(uint32_t a, uint32_t b, float t);
