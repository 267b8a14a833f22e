// ColorPickerPopup: the popup layer of a colour swatch: a saturation/value box, a hue bar,
// an optional alpha bar and a text field with the colour in hexadecimal.
#pragma once

#include <cstdint>

#include "gui/core/Container.h"

class ColorPicker;
class TextBox;

class ColorPickerPopup : public Container {
public:
    ColorPickerPopup();
    // Tells a living owner, which then no longer deletes it.
    ~ColorPickerPopup() override;

    bool HandleEvent(Event* event) override;
    // The focus loss that closes the popup comes through here.
    bool DispatchEvent(Event* event) override { return ColorPickerPopup::HandleEvent(event); }
    void Draw() override;

    // The popup's size for the current alpha editing mode.
    int32_t GetPopupWidth() const;
    int32_t GetPopupHeight() const;
    // Rewrites the hex field from the colour being edited.
    void WriteHexText();
    TextBox* GetHexField() const { return hexField; }

    float storedHue = 0;
    float saturation = 0;
    float value = 1;
    float alpha = 1;
    bool alphaEditing = false;
    ColorPicker* owner = nullptr;

private:
    // Tells the owner and leaves the root's layers.
    void Close();
    // A six-digit field text, read as red, green, blue.
    void ParseHexText();
    void UpdateHueColor();

    const int32_t boxWidth;
    const int32_t boxHeight;
    const int32_t barHeight;
    const int32_t barWidth;
    const int32_t segmentHeight;
    uint32_t hueColor = 0xFF;
    bool draggingBox = false;
    bool draggingAlpha = false;
    TextBox* hexField;
};
