// The controller axes.
#include "runtime/control/TGameController.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t AxisVelocity(int32_t component, int32_t threshold, int32_t acceleration) {
    const int64_t divisor = int64_t(threshold) - acceleration;
    if (std::abs(int64_t(component)) <= threshold || divisor <= 0) return 0;
    return static_cast<int32_t>(component / divisor);
}

} // namespace

void TGameController::SetCursorAxisVelocity(const wxPoint& position, int32_t threshold, int32_t acceleration) {
    cursorVelocity = wxPoint(AxisVelocity(position.x, threshold, acceleration),
                             AxisVelocity(position.y, threshold, acceleration));
}

void TGameController::SetCharacterMoveAxis(const wxPoint& position, int32_t threshold) {
    const auto component = [&](int32_t value) { return std::abs(int64_t(value)) > threshold ? value : 0; };
    const wxPoint axis(component(position.x), component(position.y));
    if ((moveAxis.x != 0 && axis.x == 0) || (moveAxis.y != 0 && axis.y == 0)) moveStopped = true;
    moveAxis = axis;
}

wxPoint TGameController::MoveVirtualCursor(const wxPoint& cursor, const wxPoint& windowSize) const {
    const auto clamp = [](int64_t value, int32_t size) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(size - 1, 0)));
    };
    return wxPoint(clamp(int64_t(cursor.x) + cursorVelocity.x, windowSize.x),
                   clamp(int64_t(cursor.y) + cursorVelocity.y, windowSize.y));
}

bool TGameController::TakeMoveStopped() {
    const bool stopped = moveStopped;
    moveStopped = false;
    return stopped;
}
