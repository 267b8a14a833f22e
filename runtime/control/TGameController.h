// TGameController: the game-controller axes that scripts set: the virtual cursor's velocity
// and the character-movement axis. The pads themselves come with the window's run loop.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

class TGameController {
public:
    // Each component whose magnitude exceeds the threshold becomes component / (threshold -
    // acceleration) in integer division; with a divisor <= 0 (threshold and acceleration
    // both 0 by default) the velocity is 0 rather than a division by zero.
    void SetCursorAxisVelocity(const wxPoint& position, int32_t threshold, int32_t acceleration);
    // Components above the threshold are kept, others become 0; a component falling back to
    // rest while moving asks for one more movement update.
    void SetCharacterMoveAxis(const wxPoint& position, int32_t threshold);
    // Adds the velocity to the cursor and clamps it into the window.
    wxPoint MoveVirtualCursor(const wxPoint& cursor, const wxPoint& windowSize) const;

    const wxPoint& GetCursorVelocity() const { return cursorVelocity; }
    const wxPoint& GetCharacterMoveAxis() const { return moveAxis; }
    bool TakeMoveStopped();

private:
    wxPoint cursorVelocity{0, 0};
    wxPoint moveAxis{0, 0};
    bool moveStopped = false;
};
