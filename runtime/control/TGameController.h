// TGameController: the open game controllers with their haptic effects, and the axes that
// scripts set: the virtual cursor's velocity and the character-movement axis. The pads come
// from the player's run loop through a TGamepadBackend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"
#include "runtime/control/TGamepadBackend.h"

class TGameController {
public:
    void SetBackend(TGamepadBackend* backend) { this->backend = backend; }
    // A pad opened by the backend; a haptic one gets its rumble effect (left/right, length 0).
    void AddController(int32_t pad);
    void RemoveController(int32_t pad);
    // Joystick instance ids in the order the pads were opened.
    std::vector<int32_t> GetControllers() const;

    // Creates the effect on every haptic pad that supports its type. The engine id (effect
    // table entries + 1) is shared by all pads that made it; -1 when none did.
    int32_t CreateHapticEffect(const THapticEffect& effect);
    int32_t CreateHapticLeftRight(uint32_t length, uint16_t largeMagnitude, uint16_t smallMagnitude);
    // True when at least one pad ran / stopped the effect.
    bool StartHapticEffect(int32_t id);
    bool StopHapticEffect(int32_t id);
    // True when a haptic pad exists.
    bool StopAllHapticEffects();
    // Strengths 0..1 become trunc(f x 65000); true when a pad has a rumble effect.
    bool StartRumble(float low, float high, uint32_t length);
    bool StopRumble();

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
    struct OpenPad {
        int32_t pad;
        bool haptic;
        int32_t rumble; // the device's effect index, -1 without
    };
    struct EffectEntry {
        int32_t id;
        int32_t pad; // the effect's own device: an index means nothing on another one
        int32_t index;
    };

    TGamepadBackend* backend = nullptr;
    std::vector<OpenPad> pads;
    std::vector<EffectEntry> effects;
    wxPoint cursorVelocity{0, 0};
    wxPoint moveAxis{0, 0};
    bool moveStopped = false;
};
