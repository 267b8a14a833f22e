// ColorPicker: a swatch showing a colour; a click opens its ColorPickerPopup, whose changes
// flow back into the swatch. The colour is kept as stored hue (hue = (1 - h) x 360 degrees),
// saturation and value in 0..1, and an alpha of 0..255.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/WidgetCallbacks.h"
#include "platform/TColor.h"

class ColorPickerPopup;

class ColorPicker : public Component, public CssSkinnedObject {
public:
    ColorPicker();
    // Closes an open popup and deletes it.
    ~ColorPicker() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;

    // Packed with red in the lowest byte; the alpha byte is not used and no callbacks run.
    void SetColor(uint32_t packed);
    void GetColor(TColor& out) const;
    // Stores the colour, alpha as 0..1, then runs the colour-changed callbacks.
    void SetHsva(float hue, float saturationValue, float brightness, float alphaValue);
    void SetPopupClosed() { popupOpen = false; }
    // The root deletes its layers when it dies first.
    void ForgetPopup() { popup = nullptr, popupOpen = false; }
    ColorPickerPopup* GetPopup() const { return popup; }

    // The popup shows the alpha bar and the hex text has eight digits.
    bool alphaEditing = false;
    std::vector<ClickCallback> colorChangedCallbacks;

private:
    void OpenPopup();

    float storedHue = 0;
    float saturation = 0;
    float value = 1;
    int32_t alpha = 255;
    bool popupOpen = false;
    ColorPickerPopup* popup = nullptr;
};

// Packed red, green and blue (red lowest) of a stored hue, saturation and value, truncated.
uint32_t PackedHsv(float storedHue, float saturation, float value);
// Lower-case hexadecimal red, green, blue; with alpha editing the alpha comes first.
std::string ColorHexText(float storedHue, float saturation, float value, int32_t alpha, bool withAlpha);
