/*
 * Keeps a checked state that a click or Space flips, and draws it as a glyph over the skin box
 * with a label beside it. Mouse presses and releases are tested against the same clickable width,
 * which Draw also uses for the hover look. Toggle is the one place where change callbacks run.
 */
#include "gui/widgets/CheckBox.h"

#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TextColors.h"

CheckBox::CheckBox() : Component("checkbox") {
    minSize.second = 30;
    preferredSize.second = 30;
}

CheckBox::CheckBox(const std::string& text) : Component("checkbox"), label(text) {}

void CheckBox::SetLabel(const std::string& text) {
    label = text;
}

bool CheckBox::InClickableArea(float x) {
    // Just the right side is bounded, by padding plus the full text width. With 20 of padding and
    // 60 of text, x = 79 counts and x = 80 does not, however wide the widget is.
    return x < paddingLeft + float(font ? font->GetTextWidth(label) : 0);
}

void CheckBox::Toggle() {
    pressed = false;
    // The state flips before the callbacks run, so one that asks IsChecked sees the value it was
    // passed.
    checked = !checked;
    for (const auto& callback : changeCallbacks)
        callback(checked);
}

bool CheckBox::HandleEvent(Event* event) {
    TrackEvent(event);
    switch (event->type) {
    case kEventKeyDown:
        if (event->key == kKeySpace && IsEnabled()) pressed = true;
        return true;
    case kEventKeyUp:
        if (event->key == kKeySpace) Toggle();
        return true;
    case kEventLeftDown:
        if (IsEnabled() && InClickableArea(float(event->x))) {
            pressed = true;
            Refresh();
        }
        return true;
    case kEventLeftUp:
        if (IsEnabled() && InClickableArea(float(event->x))) {
            Toggle();
            Refresh();
        }
        return true;
    case kEventMouseMove:
        // Remembered for Draw, which has no event to take the pointer position from and shows the
        // hover look over the clickable part alone.
        lastPointerX = float(event->x);
        return true;
    case kEventEnter:
    case kEventLeave:
        Refresh();
        // Dropping the pressed look on leaving keeps a press that is released elsewhere from
        // staying drawn.
        pressed = false;
        return true;
    case kEventWheelUp:
    case kEventWheelDown:
        // Wheel events are the ones reported as unhandled; the rest are consumed even when they
        // change nothing.
        return false;
    default:
        return true;
    }
}

void CheckBox::Fit() {
    const int32_t lineHeight = font ? font->lineHeight : 0;
    const float width = float(font ? font->GetTextWidth(label) : 0) + paddingLeft + paddingRight;
    const float height = float(lineHeight) + paddingTop + paddingBottom;
    minSize = preferredSize = {width, height};
}

void CheckBox::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    const TRectF box{origin.x, origin.y, rect.width, rect.height};
    DrawSkin(box, IsEnabled(), IsHovered() && InClickableArea(lastPointerX), pressed, HasFocus());
    if (checked) DrawGlyphFace(box, 0);
    if (!font) return;
    ResolveTextBackground(this, font);
    const uint32_t previous = font->textColor;
    // A disabled one reads as such, not as a choice that ignores its clicks.
    font->textColor = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
    // Narrower than its text, it shows the text shortened and whole in its tooltip.
    const std::string& shown = fitted.Fit(font, label, rect.width - paddingLeft - paddingRight, this);
    font->DrawText(origin.x + paddingLeft, origin.y + paddingTop, shown, 1.0f, &fitted.cache);
    // The colour is set on the font object itself, so it is put back for whoever draws with that
    // font next.
    font->textColor = previous;
}
