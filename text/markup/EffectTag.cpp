// EffectTag: effect attributes and the per-glyph noise, hue and pulse.
#include "text/markup/EffectTag.h"

#include <algorithm>
#include <cmath>

#include "graphics/NoiseFunctions.h"

namespace {

// Hue is in degrees, cut into 60-degree sectors in which one channel ramps with the fraction f.
// Hue 90 gives s = 1.5, sector 1, f = 0.5 and so (0.5, 1, 0). Exactly 360 would be sector 6 and
// match nothing.
void SetHue(GlyphEffect& effect, float hue) {
    const double s = double(hue) / 60.0;
    const double sector = std::floor(s);
    const float f = float(s - sector);
    // A non-finite hue (wavelength 0) matches no sector and leaves the colour.
    const float rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    for (int i = 0; i < 6; ++i) {
        if (sector == double(i)) {
            effect.red = rgb[i][0];
            effect.green = rgb[i][1];
            effect.blue = rgb[i][2];
        }
    }
}

} // namespace

// Words apply in order and later ones win: "rainbow ww" splits by words but "ww rainbow" by
// letters, because that effect name sets the split too. Unknown words are ignored, and attributes
// not named keep their values.
void EffectTag::ParseAttributes(const std::vector<wxString>& words) {
    for (const wxString& word : words) {
        double value = 0;
        if (word == u"rainbow") {
            effectKind = kRainbow;
            splitMode = kSplitLetters;
        } else if (word == u"wiggle") {
            effectKind = kWiggle;
            splitMode = kSplitLetters;
        } else if (word == u"pulse") {
            effectKind = kPulse;
        } else if (word == u"ww") {
            splitMode = kSplitWords;
        } else if (word == u"lw") {
            splitMode = kSplitLetters;
        } else if (word == u"wt") {
            splitMode = kSplitWhole;
        } else if (ReadTagNumber(word, u"xs", value)) {
            xs = float(value);
        } else if (ReadTagNumber(word, u"ys", value)) {
            ys = float(value);
        } else if (ReadTagNumber(word, u"ts", value)) {
            ts = float(value);
        } else if (ReadTagNumber(word, u"w", value)) {
            w = float(value);
        }
    }
}

void EffectTag::ApplyGlyphEffects(const GlyphEffectContext& context) {
    const int32_t records = int32_t(context.records.size());
    const int32_t glyphs = int32_t(context.recordOfGlyph.size());
    if (effectKind == kPulse) {
        ForEachSegment(context.first, context.recordOfGlyph, context.visible, [&](const SegmentCall& call) {
            if (call.record < 0 || call.record >= records) return;
            GlyphEffect& effect = context.records[size_t(call.record)];
            int32_t first = call.glyphStart, last = call.glyphStart + call.glyphCount - 1;
            float phase = 0;
            if (splitMode == kSplitWords) {
                phase = float(call.word);
                // Here a is the word's first glyph relative to glyphStart, and b counts the glyphs
                // left in the word including the current one.
                first = call.glyphStart + call.a;
                last = first + call.b - 1;
            } else if (splitMode == kSplitLetters) {
                phase = float(call.k);
                first = last = call.glyphStart + call.k;
            }
            const float v = std::sin(ts * time + phase) * xs;
            // Scale is added, so pulsing tags on the same record build up, while the centre below
            // is overwritten by the last one.
            effect.scaleX += v;
            effect.scaleY += v;
            // The tag's range may run past the mapped glyphs, so both ends are clamped before
            // indexing corners, which holds eight floats per glyph. The walk calls back only for a
            // mapped glyph, so glyphs - 1 is at least 0.
            first = std::clamp(first, 0, glyphs - 1);
            last = std::clamp(last, 0, glyphs - 1);
            effect.centerX =
                (context.corners[8 * size_t(first)] + context.corners[8 * size_t(last) + 2]) * 0.5f;
            effect.centerY = 0;
        });
        return;
    }
    const TagGlyphRange range = GetTagGlyphRange(context.first, context.visible);
    if (range.empty) return;
    const float t = time * ts;
    // Starting from the skipped characters keeps the numbering from restarting at 0 when drawing
    // begins inside the tag.
    int32_t c = range.skipped;
    for (int32_t g = range.start; g < range.start + range.count && g < glyphs; ++g, ++c) {
        const int32_t record = context.recordOfGlyph[size_t(g)];
        if (record < 0 || record >= records) continue;
        GlyphEffect& effect = context.records[size_t(record)];
        switch (effectKind) {
        case kTilt:
            effect.rotation += SimplexNoise2(float(c), t) * xs - xs * 0.5f;
            break;
        case kWiggle:
            effect.offsetX += SimplexNoise2(float(c), t) * xs - xs * 0.5f;
            effect.offsetY += SimplexNoise2(float(c + 1), t) * ys - ys * 0.5f;
            break;
        case kRainbow: {
            // With t = 0 and w = 12, c = 3 gives 0.25 of the circle, hue 90.
            float hue = float(std::fmod(double(t) + double(c) / double(w), 1.0) * 360.0);
            // A fraction just below 1 can round up to 360 when narrowed to float, and SetHue would
            // then leave the colour unset.
            if (hue == 360.0f) hue = 0;
            SetHue(effect, hue);
            break;
        }
        default:
            break;
        }
    }
}
