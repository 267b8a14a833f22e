// TGamepadBackend: the game controllers and their haptic devices as the game controller uses
// them, addressed by joystick instance id. The player serves it from SDL; tests use fakes.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// Haptic effect types (SDL's bits).
constexpr uint16_t kHapticLeftRight = 1u << 2;

// A left/right (two-motor) haptic effect.
struct THapticEffect {
    uint16_t type = kHapticLeftRight;
    uint32_t length = 0; // ms; 0xFFFFFFFF: endless
    uint16_t largeMagnitude = 0;
    uint16_t smallMagnitude = 0;
};

class TGamepadBackend {
public:
    virtual wxString GetName(int32_t pad) = 0;
    // The pad's joystick has a haptic device, opened with the pad.
    virtual bool HasHaptic(int32_t pad) = 0;
    virtual bool SupportsEffect(int32_t pad, uint16_t type) = 0;
    // The device's effect index; -1 on failure.
    virtual int32_t CreateEffect(int32_t pad, const THapticEffect& effect) = 0;
    virtual bool UpdateEffect(int32_t pad, int32_t effect, const THapticEffect& data) = 0;
    // One iteration.
    virtual bool RunEffect(int32_t pad, int32_t effect) = 0;
    virtual bool StopEffect(int32_t pad, int32_t effect) = 0;
    virtual void StopAllEffects(int32_t pad) = 0;

protected:
    ~TGamepadBackend() = default;
};
