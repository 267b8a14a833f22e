/*
 * Converts colours between RGB and hue, saturation and value, and mixes packed colours byte by
 * byte. The two conversions undo each other apart from float rounding and share one convention:
 * hue also spans 0..255, so 255 stands for 360 degrees. Nothing here keeps state.
 */
#include "gui/skin/ColorConversions.h"

#include <algorithm>
#include <cmath>

void RgbToHsv(float r, float g, float b, float& hue, float& saturation, float& value) {
    r /= 255.0f;
    g /= 255.0f;
    b /= 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    value = max * 255.0f;
    const float s = max == 0.0f ? 0.0f : delta / max;
    saturation = s * 255.0f;
    float degrees = -1.0f;
    // sixths counts 60-degree steps from red, and the largest channel picks the base: (255, 128,
    // 0) gives 0.502, then 30.1 degrees and hue 21.3. Red with more blue than green comes out
    // negative and is moved up by 360. A grey skips this, which also avoids dividing by a zero
    // delta.
    if (s != 0.0f) {
        float sixths;
        if (r == max)
            sixths = (g - b) / delta;
        else if (g == max)
            sixths = (b - r) / delta + 2.0f;
        else
            sixths = (r - g) / delta + 4.0f;
        degrees = sixths * 60.0f;
        if (degrees < 0.0f) degrees += 360.0f;
    }
    hue = degrees * 255.0f / 360.0f;
}

void HsvToRgb(float& r, float& g, float& b, float hue, float saturation, float value) {
    // Tested first because a grey carries the negative hue from RgbToHsv, which belongs to no
    // sector.
    if (saturation == 0.0f) {
        r = g = b = value;
        return;
    }
    float degrees = hue * 360.0f / 255.0f;
    // Hue 255 is the same red as hue 0; left at 360 it would make sector 6 and fall to the default
    // case, which gives magenta at full saturation.
    if (degrees == 360.0f) degrees = 0.0f;
    const float sector = std::floor(degrees / 60.0f);
    const float f = degrees / 60.0f - sector;
    const float s = saturation / 255.0f;
    const float v = value / 255.0f;
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - (1.0f - f) * s) * v;
    switch (static_cast<int>(sector)) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    r *= 255.0f;
    g *= 255.0f;
    b *= 255.0f;
}

uint32_t LerpColor(uint32_t a, uint32_t b, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Half way between 255 and 0 is 127.5, stored as 127. With t outside 0..1 the byte wraps:
        // from 0 to 255 at t = 1.5 gives 382, stored as 126.
        const float mixed = float((a >> shift) & 0xFF) * (1.0f - t) + float((b >> shift) & 0xFF) * t;
        result |= (static_cast<uint32_t>(static_cast<int32_t>(mixed)) & 0xFF) << shift;
    }
    return result;
}
