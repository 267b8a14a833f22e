/*
 * Draws two texts on one line, the left one in the normal text colour and the right one in the
 * disabled colour, each with its own glyph cache. Neither is wrapped or shortened, so Fit asks for
 * the width of both plus a gap.
 */
#include "gui/widgets/LabelWithRightText.h"

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/TextColors.h"

LabelWithRightText::LabelWithRightText(const std::string& left, const std::string& right)
    : Component("label"), leftText(left), rightText(right) {
    minSize = {10, float(font ? font->lineHeight : 0)};
    preferredSize = {float(font ? font->GetTextWidth(leftText) : 0), kUnsetSize};
}

void LabelWithRightText::Fit() {
    if (explicitPreferredSize || !font) return;
    preferredSize.second = float(font->lineHeight + lineSpacing) + paddingTop + paddingBottom;
    // The gap is 20 logical pixels: at scale 2, texts 60 and 30 wide ask for 40 + 90 = 130 plus
    // the paddings.
    preferredSize.first = 20 * GetUiScale() +
                          float(font->GetTextWidth(leftText) + font->GetTextWidth(rightText)) + paddingLeft +
                          paddingRight;
}

void LabelWithRightText::Draw() {
    UpdateTooltip();
    enableCondition.Apply(*this);
    ResolveTextBackground(this, font);
    const GuiDrawOrigin origin = DrawOrigin();
    const TRectF box{origin.x, origin.y, rect.width, rect.height};
    DrawSkin(box, IsEnabled(), !clickCallbacks.empty() && IsHovered(), false, false);
    DrawGlyphFace(box, 0);
    if (!font) return;
    // Two colours are set on the font below; the previous one is restored once both texts are
    // drawn.
    const uint32_t previous = font->textColor;
    font->textColor = GetTextColor();
    font->DrawText(origin.x + paddingLeft, origin.y + paddingTop, leftText, 1.0f, &leftCache);
    font->textColor = GetDisabledTextColor();
    const float rightWidth = float(font->GetTextWidth(rightText));
    font->DrawText(origin.x + rect.width - rightWidth - paddingLeft, origin.y + paddingTop, rightText, 1.0f,
                   &rightCache);
    font->textColor = previous;
}

bool LabelWithRightText::HandleEvent(Event* event) {
    TrackEvent(event);
    if (event->type == kEventLeftUp) RunClickCallbacks(clickCallbacks);
    return true;
}
