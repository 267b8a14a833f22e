// Colour helpers of the curve module.
#include "graphics/polylines/TessColorFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// The plain curve needs x of at least 0, since a fractional power of a negative number is NaN; the
// sRGB curve takes negatives through its linear piece.
float Encode(float x, bool srgb) {
    if (!srgb) return float(std::pow(x, 1 / 2.2));
    return x > 0.0031308f ? float(1.055 * std::pow(x, 1 / 2.4) - 0.055) : 12.92f * x;
}

float Decode(float x, bool srgb) {
    if (!srgb) return float(std::pow(x, 2.2));
    return x > 0.04045f ? float(std::pow((x + 0.055) / 1.055, 2.4)) : x / 12.92f;
}

} // namespace

TessColor HsvToRgb(double hue, double s, double v, float alpha) {
    if (s == 0) return {float(v), float(v), float(v), alpha};
    double h = std::fmod(hue, 360.0);
    // fmod keeps the sign of the hue, so -30 stays -30 here and becomes 330, which lands in sector
    // 5 with f = 0.5.
    if (h < 0) h += 360;
    h /= 60;
    // A tiny negative hue plus 360 can round to exactly 360, so h would be 6; the cap keeps the
    // index within the six rows.
    const int sector = std::min(int(h), 5);
    const double f = h - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return {float(rgb[sector][0]), float(rgb[sector][1]), float(rgb[sector][2]), alpha};
}

void RgbToHsv(const TessColor& c, double& hue, double& saturation, double& value) {
    const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    value = high;
    if (high == 0) {
        hue = -1, saturation = 0;
        return;
    }
    const double range = high - low;
    saturation = range / high;
    if (range == 0) {
        hue = 0;
        return;
    }
    // The comparison is exact because high is a widened copy of one channel. Ties go to red first
    // and give the same hue: (1, 1, 0) yields 1 here and 2 - 1 = 1 by the green formula, so 60
    // degrees.
    if (c.r == high)
        hue = (c.g - c.b) / range;
    else if (c.g == high)
        hue = 2 + (c.b - c.r) / range;
    else
        hue = 4 + (c.r - c.g) / range;
    hue *= 60;
    if (hue < 0) hue += 360;
}

uint32_t PackColorBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    // Each byte is widened before shifting, because a promoted signed int could not hold a large
    // alpha shifted by 24.
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16 | uint32_t(alpha) << 24;
}

TessColor BlendColors(const TessColor& a, const TessColor& b, double factor) {
    const double s = std::clamp(factor, 0.0, 1.0);
    const auto mix = [s](float x, float y) { return float(x + (y - x) * s); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

bool InUnitRange(double value) { return value >= 0 && value <= 1; }

TessColor EncodeGamma(const TessColor& c, bool srgb) { return {Encode(c.r, srgb), Encode(c.g, srgb), Encode(c.b, srgb), c.a}; }

TessColor DecodeGamma(const TessColor& c, bool srgb) { return {Decode(c.r, srgb), Decode(c.g, srgb), Decode(c.b, srgb), c.a}; }
