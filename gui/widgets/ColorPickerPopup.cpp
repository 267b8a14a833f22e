/*
 * Edits a colour with the mouse or as hexadecimal text and passes each change to the owning picker
 * at once, so closing has nothing left to commit. A press decides which part of the colour a drag
 * changes; moves with the button down then update it, rewrite the text and call SetHsva. Typing
 * goes the other way, from text to colour. The picker keeps a closed popup and shows it again.
 */
#include "gui/widgets/ColorPickerPopup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/TextBox.h"

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
int32_t Scaled(float length) {
    return int32_t(length * GetUiScale());
}
} // namespace

// The sizes are taken from the UI scale once, here. segmentHeight is computed from barHeight, so
// barHeight must stay declared before it in the class. At scale 1 a segment is 200 / 6 = 33
// pixels.
ColorPickerPopup::ColorPickerPopup()
    : Container("colorpickerpopup"), boxWidth(Scaled(200)), boxHeight(Scaled(200)), barHeight(Scaled(200)),
      barWidth(Scaled(20)), segmentHeight(barHeight / 6), hexField(new TextBox) {
    children.push_back(hexField);
    hexField->SetParent(this);
    hexField->SetRect({0, float(Scaled(200)), float(Scaled(200)), float(Scaled(30))});
    hexField->SetSingleLine();
    hexField->textChangedCallbacks.push_back([this] { ParseHexText(); });
}

ColorPickerPopup::~ColorPickerPopup() {
    // A picker that dies first has cleared owner, so this runs when the popup goes first and the
    // picker must drop its pointer.
    if (owner) owner->ForgetPopup();
}

int32_t ColorPickerPopup::GetPopupWidth() const {
    return Scaled(alphaEditing ? 260 : 230);
}

int32_t ColorPickerPopup::GetPopupHeight() const {
    return Scaled(230);
}

void ColorPickerPopup::WriteHexText() {
    hexField->SetText(ColorHexText(storedHue, saturation, value, int32_t(alpha * 255), alphaEditing));
}

void ColorPickerPopup::UpdateHueColor() {
    hueColor = PackedHsv(storedHue, 1, 1);
}

void ColorPickerPopup::ParseHexText() {
    std::string digits = hexField->GetText();
    // Half-typed text leaves the colour alone, and so does the eight-digit text of alpha editing.
    if (digits.size() != 6) return;
    // Blue, green, red in reading order, so that red lands in the lowest byte.
    std::swap(digits[0], digits[4]);
    std::swap(digits[1], digits[5]);
    // After the swaps "ff8000" reads "0080ff", which puts red 255 in the lowest byte.
    const unsigned long packed = std::strtoul(digits.c_str(), nullptr, 16);
    float hue, s, v;
    RgbToHsv(float(packed & 0xFF), float((packed >> 8) & 0xFF), float((packed >> 16) & 0xFF), hue, s, v);
    storedHue = 1 - hue / 255;
    saturation = s / 255;
    value = v / 255;
    // The field is not rewritten here, so the text being typed stays as it is.
    if (owner) owner->SetHsva(storedHue, saturation, value, alpha);
    UpdateHueColor();
}

void ColorPickerPopup::Close() {
    if (owner) owner->SetPopupClosed();
    if (BaseContainer* root = GetRoot()) root->ClosePopup(this);
}

bool ColorPickerPopup::HandleEvent(Event* event) {
    // Return and Escape in the hex field end the editing, keeping the colour shown.
    if (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyEscape)) {
        Close();
        return true;
    }
    if (Container::HandleEvent(event)) return true;
    switch (event->type) {
    case kEventFocusLost:
        Close();
        return true;
    case kEventLeftDown:
        // The area is fixed at the press and the mouse captured, so a drag may leave its area
        // without changing another part. At scale 1, x up to 200 is the box, 201 to 219 the hue
        // bar and 220 onwards the alpha bar, or still the hue without alpha editing.
        draggingBox = event->x <= boxWidth;
        draggingAlpha = event->x >= boxWidth + barWidth && alphaEditing;
        CaptureMouse();
        break;
    case kEventLeftUp:
        draggingBox = draggingAlpha = false;
        ReleaseMouse();
        return true;
    case kEventMouseMove:
        if (!event->left) return true;
        break;
    default:
        return true;
    }
    const float x = float(event->x), y = float(event->y);
    if (draggingAlpha) {
        alpha = Clamp01(y / float(barHeight));
    } else if (draggingBox) {
        storedHue = Clamp01(storedHue);
        // In a box of 200 the point (50, 50) gives saturation 0.25 and value 0.75; points outside
        // count as the nearest edge.
        saturation = Clamp01(x / float(boxWidth));
        value = 1 - Clamp01(y / float(boxHeight));
    } else {
        storedHue = Clamp01(y / float(barHeight));
    }
    UpdateHueColor();
    WriteHexText();
    if (owner) owner->SetHsva(storedHue, saturation, value, alpha);
    return true;
}

void ColorPickerPopup::Draw() {
    GuiGraphics* graphics = GetGuiGraphics();
    if (graphics) {
        const GuiDrawOrigin o = DrawOrigin();
        const int32_t ox = int32_t(o.x), oy = int32_t(o.y);
        graphics->FillRect(TRect(ox, oy, int32_t(rect.width), int32_t(rect.height)), 0xCCCCCC, 1.0f);
        graphics->DrawColorBox(TRectF{o.x, o.y, float(boxWidth), float(boxHeight)}, hueColor);
        // Red, magenta, blue, cyan, green, yellow, red: the true hue falls downwards while the
        // stored hue grows.
        static const uint32_t hues[7] = {0xFF, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFF00, 0xFFFF, 0xFF};
        for (int32_t k = 0; k < 6; ++k)
            graphics->DrawGradientRect(TRectF{o.x + float(boxWidth), o.y + float(k * segmentHeight),
                                              float(barWidth), float(segmentHeight)},
                                       hues[k], hues[k + 1], 1.0f, 1.0f);
        // A 3 x 3 mark, set back one pixel to centre it on the point, white on the dark half and
        // black on the bright one.
        graphics->DrawRect(TRect(int32_t(float(boxWidth) * saturation + o.x - 1),
                                 int32_t((1 - value) * float(boxHeight) + o.y - 1), 3, 3),
                           value < 0.5f ? 0xFFFFFF : 0, 1.0f);
        graphics->DrawRect(TRect(int32_t(float(boxWidth) + o.x - 1),
                                 int32_t(float(barHeight) * storedHue + o.y - 1), barWidth + 2, 3),
                           0, 1.0f);
        if (alphaEditing) {
            graphics->DrawGradientRect(
                TRectF{o.x + float(boxWidth + barWidth), o.y, float(barWidth), float(boxHeight)}, 0, 0xFFFFFF,
                1.0f, 1.0f);
            graphics->DrawRect(TRect(int32_t(float(boxWidth) + o.x + float(barWidth) - 1),
                                     int32_t(float(barHeight) * alpha + o.y - 1), barWidth + 2, 3),
                               0, 1.0f);
        }
    }
    Container::Draw();
}
