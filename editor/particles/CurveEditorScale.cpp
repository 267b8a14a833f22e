/*
 * Converts between stored curve values and graph pixels, in both directions, and moves the visible
 * window; stored values are multiplied by displayScale before they are compared with the window or
 * the limits.
 */
#include "editor/particles/CurveEditorScale.h"

#include <algorithm>

int CurveEditorScale::PointX(float width, float position) { return int(25 + (width - 35) * position); }

int CurveEditorScale::SquareX(float width, float position) {
    return std::max(30, std::min(PointX(width, position), int(width) - 15));
}

// With H = 90 and a window from 0 to 1, the shown value 0 lands at y = 95 and 1 at y = 5.
int CurveEditorScale::PointY(float height, float value) const {
    return int(height + 5 - (value * displayScale - viewBottom) / Range() * height);
}

float CurveEditorScale::PositionAt(float width, float x) {
    return width <= 35 ? 0 : std::clamp((x - 25) / (width - 35), 0.0f, 1.0f);
}

float CurveEditorScale::ValueAt(float height, float y) const {
    const float shown = height <= 0 ? minimum : (height - (y - 5)) / height * Range() + viewBottom;
    // The limits are ordered first because std::clamp needs low <= high; the division returns to
    // stored units, so displayScale must not be 0.
    return std::clamp(shown, std::min(minimum, maximum), std::max(minimum, maximum)) / displayScale;
}

void CurveEditorScale::ShowValue(float value) {
    const float shown = value * displayScale;
    if (shown > viewBottom + Range()) viewBottom = shown - Range();
    if (viewBottom > shown) viewBottom = shown;
}

void CurveEditorScale::Scroll(float height, float dy) {
    if (height <= 0) return;
    viewBottom += dy / height * Range();
    // When the window is taller than the limits, the outer max makes the minimum win.
    viewBottom = std::max(minimum, std::min(viewBottom, maximum - Range()));
}
