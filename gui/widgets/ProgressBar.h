// ProgressBar: shows value / maximum, sliding from the old value to the new one over 200
// milliseconds of drawing.
#pragma once

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class ProgressBar : public Component, public CssSkinnedObject {
public:
    ProgressBar();

    void Draw() override;

    void SetValue(int32_t value);
    void SetMaximum(int32_t value) { maximum = value; }
    // The share of the width the last drawing filled.
    float GetDrawnFraction() const { return drawnFraction; }

private:
    int32_t maximum = 100;
    int32_t value = 0;
    int32_t elapsed = 200;
    int32_t previous = 0;
    float drawnFraction = 0;
};
