// Slider: a value in a range that its owner reads and writes; it draws nothing itself.
#pragma once

#include "gui/core/Component.h"

class Slider : public Component {
public:
    Slider(int32_t value, int32_t minimum, int32_t maximum)
        : Component("slider"), maximum(maximum), minimum(minimum), value(value) {}

    bool HandleEvent(Event*) override { return false; }

    int32_t GetValue() const { return value; }
    void SetValue(int32_t newValue) { value = newValue; }
    void SetRange(int32_t low, int32_t high) { minimum = low, maximum = high; }

private:
    int32_t maximum;
    int32_t minimum;
    int32_t value;
};
