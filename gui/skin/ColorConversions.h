// Conversions and mixing of the toolkit's colours. Packed colours hold red in the lowest
// byte, then green, blue and alpha (0xAABBGGRR). All three compute in 32-bit floats.
#pragma once

#include <cstdint>

// r, g, b in 0..255 to hue, saturation and value in 0..255; a grey has hue -255/360.
void RgbToHsv(float r, float g, float b, float& hue, float& saturation, float& value);
// hue, saturation and value in 0..255 to r, g, b in 0..255 (not rounded).
void HsvToRgb(float& r, float& g, float& b, float hue, float saturation, float value);
// Each byte of a and b mixed by t, truncated and reduced to 8 bits.
uint32_t LerpColor(uint32_t a, uint32_t b, float t);
