// Spinner: a text box for a clamped integer value shown with a number of decimals, with a
// step area at its right edge: clicks step by one, a drag up or down changes the value by
// one per pixel, the wheel and the arrow keys step too.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gui/widgets/TextBox.h"

class Spinner : public TextBox {
public:
    // Maximum 100, minimum 0, value 0, no fixed width.
    Spinner();
    // The larger bound is the maximum.
    Spinner(int32_t a, int32_t b, int32_t value);

    bool HandleEvent(Event* event) override;
    void Draw() override;

    int32_t GetValue() const { return value; }
    // Not clamped.
    void SetValue(int32_t newValue);
    // The value is not clamped.
    void SetRange(int32_t newMinimum, int32_t newMaximum);
    int32_t GetMinimum() const { return minimum; }
    int32_t GetMaximum() const { return maximum; }
    void SetDecimals(int32_t newDecimals);
    int32_t GetDecimals() const { return decimals; }
    // Reads the text after every edit (and marks it edited); partial input stays as typed.
    void ParseNumber();
    // Writes the value while the spinner has no focus, or when forced.
    void UpdateText(bool force);
    // Whether the text was typed into since it last showed the value; a step clears it.
    bool IsEdited() const { return edited; }

    std::vector<std::function<void(int32_t)>> valueCallbacks;

private:
    // The text as a value in units of 10^-decimals, clamped; none when it does not read.
    std::optional<int32_t> ReadText(bool refuseTrailingPoint) const;
    void Step(int32_t delta);
    void SetClamped(double number);
    void RunValueCallbacks();
    double Power() const;

    int32_t decimals = 0;
    int32_t maximum = 100;
    int32_t minimum = 0;
    int32_t value = 0;
    float pressX = 0;
    float pressY = 0;
    bool dragging = false;
    bool moved = false;
    // The text was typed into since it last showed the value: only then do Enter and leaving
    // the field commit it (a value outside the range, as a project may hold, stays as stored).
    bool edited = false;
};
