// QelDirectionCtrl: a compass for an integer field holding a direction in degrees
// counter-clockwise from east (0 right, 90 up), or -1 for none. Near the centre the pointer
// clears the direction, in the middle ring it sets any angle rounded to the editor's
// direction step, in the outer ring it snaps to the 16 compass points.
#pragma once

#include <cstdint>

#include "editor/objects/QelControl.h"
#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/widgets/TooltipHolder.h"

class Bitmap;

// The direction a pointer at (dx, dy) from the compass centre sets (y grows downwards), or
// none (the pointer outside the compass, radius 33). A step outside 1 to 180 rounds nothing.
struct CompassPick {
    bool inside;
    int32_t direction;
};
CompassPick PickCompassDirection(double dx, double dy, int32_t step);

class QelDirectionCtrl : public Component, public QelControl, public TooltipHolder, public CssSkinnedObject {
public:
    QelDirectionCtrl();
    ~QelDirectionCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    // Only records the request: the control applies it to its input and drawing itself.
    void SetEnabled(bool on) override { QelControl::enabled = on; }
    bool ReadValue() override;
    bool WriteValue() override;

    int32_t GetDirection() const { return direction; }

private:
    Bitmap* compass;
    int32_t direction = 0;
};
