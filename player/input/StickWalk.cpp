// The stick-walk step.
#include "player/input/StickWalk.h"

#include <algorithm>
#include <cmath>

// Normalises the axis so that only its direction counts, then limits each component separately.
// Axis (3, 4) with size 100 and speed 100 scales to (60, 80) and gives the step (4, 5).
wxPoint StickWalkStep(const wxPoint& axis, double characterSize, double speed) {
    const double length = std::hypot(double(axis.x), double(axis.y));
    // A resting axis would otherwise divide by zero.
    if (length == 0) return wxPoint(0, 0);
    const auto step = [&](int32_t component) {
        const double scaled = component * 100.0 / length;
        return static_cast<int32_t>(std::clamp(std::trunc(characterSize * speed * scaled * 0.02 / 30 / 100), -30.0, 30.0));
    };
    return wxPoint(step(axis.x), step(axis.y));
}
