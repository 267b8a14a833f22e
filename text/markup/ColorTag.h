// ColorTag: colours the text it covers; written "#rrggbb" or "#rgb".
#pragma once

#include "text/markup/FXTag.h"

class ColorTag : public FXTag {
public:
    ColorTag() : FXTag(kColor) {}
    void ParseAttributes(const std::vector<wxString>& words) override;
    void ApplyStyle(TagRange& range) override;
    void ApplyGlyphEffects(const GlyphEffectContext& context) override;

    uint32_t color = 0; // 0x00BBGGRR
};
