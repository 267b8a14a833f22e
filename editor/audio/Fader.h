// Fader: the vertical volume fader of the bus page, in decibels from -96 to +12 on a scale of
// three linear pieces. A drag sets a quarter-decibel value and tells the listeners; the wheel
// steps by one decibel quietly; a double click returns to 0 dB. The release of a press is
// reported apart.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class GuiPicture;

constexpr double kFaderMinimumDecibels = -96;
constexpr double kFaderMaximumDecibels = 12;

// The decibels at a fraction of the inner height (0 top, 1 bottom), and the inverse.
double FaderDecibelsAt(double fraction);
double FaderFractionOf(double decibels);
// The value that a pointer at y selects: quarter decibels rounded down, clamped; a track
// without inner height gives none (the current value stays).
bool FaderValueAtPointer(double y, double paddingTop, double paddingBottom, double height, double& value);

class Fader : public Component, public CssSkinnedObject {
public:
    Fader();
    ~Fader() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // True from a button press until its release.
    bool IsDragging() const { return dragging; }

    double value = 0;
    std::vector<std::function<void(double)>> listeners;
    // Called with the value when a press ends, so that a whole drag can be stored as one change.
    std::vector<std::function<void(double)>> releaseListeners;

private:
    void Notify();
    bool dragging = false;
    std::shared_ptr<GuiPicture> handle;
    std::shared_ptr<GuiPicture> background;
};
