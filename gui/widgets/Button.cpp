/*
 * Draws a label centred on a skinned box and turns a left release into click callbacks. SetLabel
 * stores the text and resets the glyph cache, which Draw passes to the font on each paint. Fit
 * derives the preferred size from the font, so it depends on the label and font being set first.
 */
#include "gui/widgets/Button.h"

#include "gui/core/Container.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/widgets/TextColors.h"

Button::Button(const std::string& text) : Component("button") {
    preferredSize.second = 30;
    SetLabel(text);
}

void Button::SetLabel(const std::string& text) {
    // The cached glyphs belong to the former label and would otherwise be drawn in place of the
    // new one.
    cache.glyphCount = 0;
    // "&OK" becomes "OK", while the two-byte "&A" keeps its mark.
    label = text.size() >= 3 && text[0] == '&' ? text.substr(1) : text;
}

void Button::Fit() {
    // A size set explicitly wins over the measured one.
    if (explicitPreferredSize) return;
    const int32_t lineHeight = font ? font->lineHeight : 0;
    preferredSize = {float(font ? font->GetTextWidth(label) : 0) + paddingLeft + paddingRight,
                     float(lineHeight) + paddingTop + paddingBottom};
}

void Button::Draw() {
    UpdateTooltip();
    enableCondition.Apply(*this);
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), down,
             HasFocus());
    if (!font) return;
    if (backgroundColor != kSkinColorUnset)
        font->backgroundColor = backgroundColor & 0xFFFFFF;
    else
        ApplyInheritedTextColor(parent, font, 1);
    // A disabled one reads as such, not as a choice that ignores its clicks.
    font->textColor = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
    const int32_t width = font->GetTextWidth(label);
    font->DrawText(origin.x + rect.width / 2 - float(width / 2),
                   origin.y + rect.height / 2 - float(font->lineHeight / 2), label, 1.0f, &cache);
}

bool Button::HandleEvent(Event* event) {
    TrackEvent(event);
    if (IsEnabled() && event->type == kEventLeftUp) {
        RunClickCallbacks(clickCallbacks);
        return true;
    }
    return Component::HandleEvent(event);
}
