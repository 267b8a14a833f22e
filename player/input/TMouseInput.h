// TMouseInput: turns the window's mouse buttons and wheel into the scripts' mouse event codes
// and the interaction kinds of the game. Clicks act on the press; a left release after the
// game's hold time is a hold. Double clicks are found here, from the caller's clock, so that
// pushed events behave as real ones.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

// Script mouse event codes.
constexpr int32_t eEvtMouseLeftButtonDoubleClick = 2, eEvtMouseLeftButtonDown = 3, eEvtMouseLeftButtonUp = 4,
                  eEvtMouseLeftButtonHold = 5, eEvtMouseRightButtonDoubleClick = 7, eEvtMouseRightButtonDown = 8,
                  eEvtMouseRightButtonUp = 9, eEvtMouseMiddleButtonDown = 10, eEvtMouseMiddleButtonUp = 11,
                  eEvtMouseWheelUp = 12, eEvtMouseWheelDown = 13;

struct TMouseAction {
    int32_t code = 0; // script mouse event code
    int32_t kind = 0; // interaction kind; 0: scripts only
    bool operator==(const TMouseAction&) const = default;
};

class TMouseInput {
public:
    // A second press of the same button sooner than this, less than kDoubleClickDistance
    // pixels away on both axes, is a double click.
    static constexpr uint32_t kDoubleClickTime = 500;
    static constexpr int32_t kDoubleClickDistance = 2;

    // Buttons are SDL's numbers: 1 left, 2 middle, 3 right; others give nothing.
    std::vector<TMouseAction> Press(int32_t button, const wxPoint& position, uint32_t ticks);
    // holdTime: the game's hold time in ms.
    std::vector<TMouseAction> Release(int32_t button, uint32_t ticks, int32_t holdTime);
    // SDL's wheel y: positive away from the user.
    std::vector<TMouseAction> Wheel(int32_t y) const;

private:
    struct LastPress {
        bool valid = false;
        uint32_t ticks = 0;
        wxPoint position;
    };
    bool IsDoubleClick(LastPress& last, const wxPoint& position, uint32_t ticks) const;

    LastPress lastLeft, lastRight;
    uint32_t leftDownSince = 0;
    bool leftDown = false;
};
