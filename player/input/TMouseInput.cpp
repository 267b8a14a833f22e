// Mouse buttons and wheel to script codes and interaction kinds.
#include "player/input/TMouseInput.h"

#include <cstdlib>

#include "runtime/control/InteractionFunctions.h"

namespace {

// Translates button presses, releases and wheel turns into lists of script codes paired with
// interaction kinds. Press remembers the time and place of left and right presses for double
// clicks, and the start of a left press for Release to measure a hold. Action looks up the kind,
// while plain releases carry kind 0.
constexpr int32_t kLeft = 1, kMiddle = 2, kRight = 3;

TMouseAction Action(int32_t code) { return TMouseAction{code, MouseInteractionKind(code)}; }

} // namespace

bool TMouseInput::IsDoubleClick(LastPress& last, const wxPoint& position, uint32_t ticks) const {
    // Both limits are exclusive: 499 ms and 1 pixel still count, 500 ms or 2 pixels do not. The
    // unsigned subtraction stays right when the tick counter wraps.
    const bool isDouble = last.valid && ticks - last.ticks < kDoubleClickTime &&
                          std::abs(position.x - last.position.x) < kDoubleClickDistance &&
                          std::abs(position.y - last.position.y) < kDoubleClickDistance;
    // A third press starts over rather than making a second double click.
    last = isDouble ? LastPress{} : LastPress{true, ticks, position};
    // Three quick presses at 0, 200 and 400 ms give single, double, single.
    return isDouble;
}

std::vector<TMouseAction> TMouseInput::Press(int32_t button, const wxPoint& position, uint32_t ticks) {
    switch (button) {
    case kLeft:
        leftDown = true;
        leftDownSince = ticks;
        return {Action(IsDoubleClick(lastLeft, position, ticks) ? eEvtMouseLeftButtonDoubleClick
                                                                 : eEvtMouseLeftButtonDown)};
    case kRight:
        // A right double click also reports the ordinary press, after the double click; a left one
        // replaces it.
        if (IsDoubleClick(lastRight, position, ticks))
            return {Action(eEvtMouseRightButtonDoubleClick), Action(eEvtMouseRightButtonDown)};
        return {Action(eEvtMouseRightButtonDown)};
    case kMiddle:
        return {Action(eEvtMouseMiddleButtonDown)};
    default:
        return {};
    }
}

std::vector<TMouseAction> TMouseInput::Release(int32_t button, uint32_t ticks, int32_t holdTime) {
    switch (button) {
    case kLeft: {
        // Without a recorded press a release is never a hold. A press at 1000 released at 1600 is
        // a hold for a hold time of 500, but not for 700.
        const bool held = leftDown && int64_t(ticks - leftDownSince) >= holdTime;
        leftDown = false;
        // The release after a click was already acted on at the press: scripts only.
        return {held ? Action(eEvtMouseLeftButtonHold) : TMouseAction{eEvtMouseLeftButtonUp, 0}};
    }
    case kRight:
        return {TMouseAction{eEvtMouseRightButtonUp, 0}};
    case kMiddle:
        return {TMouseAction{eEvtMouseMiddleButtonUp, 0}};
    default:
        return {};
    }
}

std::vector<TMouseAction> TMouseInput::Wheel(int32_t y) const {
    // Only the sign counts: a y of 3 still gives one action, and 0 gives none.
    if (y > 0) return {Action(eEvtMouseWheelUp)};
    if (y < 0) return {Action(eEvtMouseWheelDown)};
    return {};
}
