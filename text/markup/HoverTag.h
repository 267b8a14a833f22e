// HoverTag: text that reacts to the mouse: it records where it was drawn on screen, names the
// script handlers of hover and click, and shows its inner tag's style while hovered.
#pragma once

#include <memory>
#include <string>

#include "text/markup/FXTag.h"

class Matrix3;

class HoverTag : public FXTag {
public:
    explicit HoverTag(std::unique_ptr<FXTag> innerTag) : FXTag(kHover), inner(std::move(innerTag)) {}
    void ParseAttributes(const std::vector<wxString>& words) override;
    void ApplyStyle(TagRange& range) override;
    void ApplyGlyphEffects(const GlyphEffectContext& context) override;
    void Advance(float seconds) override;
    std::vector<int32_t> ComputeSegments(int32_t first, int32_t count, int32_t limit,
                                         const std::vector<uint8_t>& visible) override;

    // While the native-resolution pass draws an entry it publishes the inverse of its text
    // transform here, so rectangles land in game coordinates; null clears it.
    static void SetHoverTransform(const Matrix3* transform);

    int32_t x = 0, y = 0, width = 0, height = 0;
    bool hovered = false;
    std::unique_ptr<FXTag> inner;
    std::string hoverHandler; // UTF-8
    std::string clickHandler;
};
