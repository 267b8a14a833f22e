// Knob: a rotary control for a bounded number. Straight down from the centre is the gap of
// 40 degrees between the ends; a drag points the knob, clockwise from the minimum, and tells
// the listeners, and the release listeners when the button goes up; the wheel steps by a
// tenth quietly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class GuiPicture;

// The value a pointer at (x, y) selects on a knob whose centre is (centre, centre).
double KnobValueAt(double x, double y, double centre, double minimum, double maximum);
// Clockwise degrees of the picture: 200 at the minimum, 520 at the maximum; an empty range
// stands at the minimum.
double KnobRotation(double value, double minimum, double maximum);
// Three decimals for a range up to about 1, else one.
std::string KnobValueText(double value, double minimum, double maximum);

class Knob : public Component, public CssSkinnedObject {
public:
    Knob();
    ~Knob() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;
    bool IsDragging() const { return dragging; }

    std::string caption;
    double value = 50;
    double maximum = 1;
    double minimum = 0;
    std::vector<std::function<void(double)>> listeners;
    std::vector<std::function<void(double)>> releaseListeners;

private:
    bool dragging = false;
    std::shared_ptr<GuiPicture> picture;
};
