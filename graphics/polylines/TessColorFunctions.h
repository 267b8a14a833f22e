// Colour helpers of the curve module: colour spaces, packing, blending and transfer curves.
#pragma once

#include <cstdint>

#include "graphics/polylines/TessTypes.h"

// Hue in degrees; a saturation of exactly 0 gives the value on every channel.
TessColor HsvToRgb(double hue, double saturation, double value, float alpha = 1);
// Hue in degrees 0..360; hue -1 and saturation 0 when the value is 0.
void RgbToHsv(const TessColor& color, double& hue, double& saturation, double& value);
// red | green << 8 | blue << 16 | alpha << 24.
uint32_t PackColorBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// Linear blend with the factor clamped to 0..1.
TessColor BlendColors(const TessColor& a, const TessColor& b, double factor);
bool InUnitRange(double value);
// sRGB encoding, or plain gamma 1/2.2, on red, green and blue.
TessColor EncodeGamma(const TessColor& color, bool srgb);
// The inverse: sRGB decoding, or plain gamma 2.2.
TessColor DecodeGamma(const TessColor& color, bool srgb);
