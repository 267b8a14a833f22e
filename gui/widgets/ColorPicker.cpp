/*
 * Keeps a colour as stored hue, saturation and value and turns it into bytes only where it is
 * drawn, written out or handed over. A click copies the colour into a popup, which is created on
 * first use and kept for later clicks. Edits there come back through SetHsva, which stores the
 * result and tells the listeners.
 */
#include "gui/widgets/ColorPicker.h"

#include <cstdio>
#include <string>

#include "gui/core/BaseContainer.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ColorPickerPopup.h"
#include "gui/widgets/TextBox.h"

namespace {
// HsvToRgb takes its input on a 0..255 scale and the stored hue runs backwards, so 0.25 goes in as
// 255 - 63.75 = 191.25. The casts drop the fraction: 127.9 becomes 127.
void RgbOf(float storedHue, float saturation, float value, int32_t& r, int32_t& g, int32_t& b) {
    float red, green, blue;
    HsvToRgb(red, green, blue, 255 - 255 * storedHue, 255 * saturation, 255 * value);
    r = int32_t(red), g = int32_t(green), b = int32_t(blue);
}
} // namespace

uint32_t PackedHsv(float storedHue, float saturation, float value) {
    int32_t r, g, b;
    RgbOf(storedHue, saturation, value, r, g, b);
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

// Red 255, green 128, blue 0 and alpha 255 give "ff8000", or "ffff8000" with alpha. The masks hold
// each part to two digits, so the text fits the buffer.
std::string ColorHexText(float storedHue, float saturation, float value, int32_t alpha, bool withAlpha) {
    int32_t r, g, b;
    RgbOf(storedHue, saturation, value, r, g, b);
    char text[16];
    if (withAlpha)
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x", alpha & 0xFF, r & 0xFF, g & 0xFF, b & 0xFF);
    else
        std::snprintf(text, sizeof text, "%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
    return text;
}

ColorPicker::ColorPicker() : Component("colorpicker") {
    SetPreferredSize(30, 20);
}

ColorPicker::~ColorPicker() {
    if (!popup) return;
    // Cleared first, so that the popup's destructor does not call ForgetPopup on a picker that is
    // being destroyed.
    popup->owner = nullptr;
    if (popupOpen)
        if (BaseContainer* root = GetRoot()) root->ClosePopup(popup);
    delete popup;
}

void ColorPicker::SetColor(uint32_t packed) {
    float hue, s, v;
    RgbToHsv(float(packed & 0xFF), float((packed >> 8) & 0xFF), float((packed >> 16) & 0xFF), hue, s, v);
    storedHue = 1 - hue / 255;
    saturation = s / 255;
    value = v / 255;
}

void ColorPicker::GetColor(TColor& out) const {
    int32_t r, g, b;
    RgbOf(storedHue, saturation, value, r, g, b);
    out.Set(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(alpha));
}

void ColorPicker::SetHsva(float hue, float saturationValue, float brightness, float alphaValue) {
    storedHue = hue;
    saturation = saturationValue;
    value = brightness;
    // Truncated: 0.5 gives 127. The callbacks run after all four fields are set, so GetColor
    // inside one returns the new colour.
    alpha = int32_t(alphaValue * 255);
    RunClickCallbacks(colorChangedCallbacks);
}

bool ColorPicker::HandleEvent(Event* event) {
    if (event->type == kEventLeftUp && !popupOpen) OpenPopup();
    return true;
}

void ColorPicker::OpenPopup() {
    popupOpen = true;
    if (!popup) popup = new ColorPickerPopup;
    // Set before the rectangle below is computed, because GetPopupWidth depends on it.
    popup->alphaEditing = alphaEditing;
    popup->alpha = float(alpha) / 255;
    popup->storedHue = storedHue;
    popup->saturation = saturation;
    popup->value = value;
    popup->owner = this;
    int32_t x = 0, y = 20;
    LocalToGlobal(x, y);
    popup->SetRect({float(x), float(y), float(popup->GetPopupWidth()), float(popup->GetPopupHeight())});
    if (BaseContainer* root = GetRoot()) {
        root->ShowPopup(popup);
        popup->SetFocus();
    }
    popup->WriteHexText();
}

void ColorPicker::Draw() {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const float scale = GetUiScale();
    graphics->FillRect(TRect(int32_t(origin.x), int32_t(origin.y), int32_t(30 * scale), int32_t(20 * scale)),
                       PackedHsv(storedHue, saturation, value), 1.0f);
}
