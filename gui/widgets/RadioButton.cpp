/*
 * Shows a selectable option whose label is cut to the width it gets. A left release selects it and
 * tells the callbacks, and drawing reads the selected flag to add the mark over the skin.
 */
#include "gui/widgets/RadioButton.h"

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TextColors.h"

RadioButton::RadioButton(const std::string& text) : Component("option"), label(text) {
    preferredSize.second = 20;
}

void RadioButton::SetLabel(const std::string& text) {
    label = text;
}

bool RadioButton::HandleEvent(Event* event) {
    TrackEvent(event);
    // Callbacks run on each such release, even when the option was already selected. The event is
    // still reported as unhandled.
    if (IsEnabled() && event->type == kEventLeftUp) {
        selected = true;
        for (const auto& callback : callbacks)
            callback(true);
    }
    return false;
}

void RadioButton::Fit() {
    // A size set explicitly wins over the measured one. Otherwise, text 60 wide with a line height
    // of 14 and paddings of 4 gives 68 by 22; without a font only the paddings count.
    if (explicitPreferredSize) return;
    const int32_t lineHeight = font ? font->lineHeight : 0;
    const float width = float(font ? font->GetTextWidth(label) : 0) + paddingLeft + paddingRight;
    minSize = preferredSize = {width, float(lineHeight) + paddingTop + paddingBottom};
}

void RadioButton::Draw() {
    // Applied first because the skin and the text colour below depend on IsEnabled.
    enableCondition.Apply(*this);
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    const TRectF box{origin.x, origin.y, rect.width, rect.height};
    DrawSkin(box, IsEnabled(), IsHovered(), false, HasFocus());
    if (selected) DrawGlyphFace(box, 0);
    if (!font) return;
    ResolveTextBackground(this, font);
    // The colour belongs to the font object, not to this draw call, so it is saved here and
    // restored after the text.
    const uint32_t previous = font->textColor;
    // A disabled one reads as such, not as a choice that ignores its clicks.
    font->textColor = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
    // Narrower than its text, it shows the text shortened and whole in its tooltip.
    const std::string& shown = fitted.Fit(font, label, rect.width - paddingLeft - paddingRight, this);
    font->DrawText(origin.x + paddingLeft, origin.y + paddingTop, shown, 1.0f, &fitted.cache);
    font->textColor = previous;
}
