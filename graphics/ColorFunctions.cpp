// Colour arithmetic.
#include "graphics/ColorFunctions.h"

// Works byte by byte, so that no channel carries into its neighbour; 0x80 times 0x80 gives 0x40.
uint32_t MultiplyColors(uint32_t a, uint32_t b) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= (((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255) << shift;
    return result;
}

// t is the weight of a: 0 gives b, 1 gives a.
uint32_t LerpColorRGB(uint32_t a, uint32_t b, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        result |= (uint32_t(cb * (1 - t) + ca * t) & 0xFF) << shift;
    }
    return result;
}
