// EffectTag: keeps the text it covers moving: tilt, wiggle, pulse or rainbow colours.
#pragma once

#include "text/markup/FXTag.h"

class EffectTag : public FXTag {
public:
    enum EffectKind : int32_t { kTilt = 0, kWiggle = 1, kPulse = 2, kRainbow = 3 };

    explicit EffectTag(int32_t effect) : FXTag(kEffect), effectKind(effect) {}
    void ParseAttributes(const std::vector<wxString>& words) override;
    void ApplyStyle(TagRange& range) override { range.tag = this; }
    void ApplyGlyphEffects(const GlyphEffectContext& context) override;
    void Advance(float seconds) override { time += seconds; }

    float xs = 2.0f;
    float ys = 2.0f;
    float ts = 1.0f;
    float time = 0;
    float w = 12.0f; // rainbow wavelength in glyphs
    int32_t effectKind;
};
