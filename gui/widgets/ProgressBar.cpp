/*
 * Draws a bar whose fill eases towards the current value; time advances only in Draw, by one frame
 * step per call.
 */
#include "gui/widgets/ProgressBar.h"

#include <algorithm>

#include "gui/core/SkinTransition.h"
#include "gui/skin/GuiDrawing.h"

ProgressBar::ProgressBar() : Component("progressbar") {
    SetPreferredSize(kUnsetSize, 20);
}

void ProgressBar::SetValue(int32_t newValue) {
    previous = value;
    value = newValue;
    elapsed = 0;
}

void ProgressBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    elapsed += GuiFrameStep;
    const float t = std::clamp(float(elapsed) / 200.0f, 0.0f, 1.0f);
    // Fast at first, slowing at the end: going from 0 to 100, at 100 ms t is 0.5, e is 0.75 and 75
    // is shown.
    const float e = 1 - (1 - t) * (1 - t);
    const float shown = float(previous) + e * float(value - previous);
    drawnFraction = maximum > 0 ? std::clamp(shown / float(maximum), 0.0f, 1.0f) : 0.0f;
    DrawGlyphFace(TRectF{origin.x, origin.y, drawnFraction * rect.width, rect.height}, 0);
}
