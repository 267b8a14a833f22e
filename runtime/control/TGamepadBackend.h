// TGamepadBackend: the game controllers and their haptic devices as the game controller uses
// them, addressed by joystick instance id. The player serves it from SDL; tests use fakes.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// Haptic effect types (SDL's bits).
constexpr uint16_t kHapticConstant = 1u << 0;
constexpr uint16_t kHapticSine = 1u << 1;
constexpr uint16_t kHapticLeftRight = 1u << 2;
constexpr uint16_t kHapticTriangle = 1u << 3;
constexpr uint16_t kHapticSawtoothUp = 1u << 4;
constexpr uint16_t kHapticSawtoothDown = 1u << 5;
constexpr uint16_t kHapticRamp = 1u << 6;
constexpr uint16_t kHapticSpring = 1u << 7;
constexpr uint16_t kHapticDamper = 1u << 8;
constexpr uint16_t kHapticInertia = 1u << 9;
constexpr uint16_t kHapticFriction = 1u << 10;

// A haptic effect of any family; each family uses the members SDL gives it (same names, same
// units). Left/right uses only the first four.
struct THapticEffect {
    uint16_t type = kHapticLeftRight;
    uint32_t length = 0; // ms; 0xFFFFFFFF: endless
    uint16_t largeMagnitude = 0;
    uint16_t smallMagnitude = 0;
    // Constant, periodic and ramp: without a direction set it stays all zero.
    bool directionSet = false;
    uint8_t directionType = 0; // SDL's: 0 polar, 1 cartesian, 2 spherical
    int32_t direction[3] = {0, 0, 0};
    uint16_t delay = 0;
    int16_t level = 0;              // constant
    int16_t start = 0, end = 0;     // ramp
    uint16_t period = 0, phase = 0; // periodic
    int16_t magnitude = 0, offset = 0;
    uint16_t attackLength = 0, attackLevel = 0, fadeLength = 0, fadeLevel = 0;
    // Condition: the same values for each of the device's axes, up to three.
    uint16_t rightSat = 0, leftSat = 0, deadband = 0;
    int16_t rightCoeff = 0, leftCoeff = 0, center = 0;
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
