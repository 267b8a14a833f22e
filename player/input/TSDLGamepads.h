// TSDLGamepads: SDL's game controllers and their haptic devices behind TGamepadBackend, by
// joystick instance id. A controller without a haptic device whose driver offers rumble (most
// current gamepads in SDL 2) plays left/right effects through that rumble.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "runtime/control/TGamepadBackend.h"

struct _SDL_GameController;
struct _SDL_Haptic;

class TSDLGamepads final : public TGamepadBackend {
public:
    TSDLGamepads() = default;
    ~TSDLGamepads();
    TSDLGamepads(const TSDLGamepads&) = delete;
    TSDLGamepads& operator=(const TSDLGamepads&) = delete;

    // Opens the device (SDL's device index) with its haptic device when it has one; the
    // joystick instance id, or -1.
    int32_t Open(int32_t deviceIndex);
    void Close(int32_t pad);

    wxString GetName(int32_t pad) override;
    // A pad with only a rumble counts too, so that the game controller gives it its effects.
    bool HasHaptic(int32_t pad) override;
    bool SupportsEffect(int32_t pad, uint16_t type) override;
    int32_t CreateEffect(int32_t pad, const THapticEffect& effect) override;
    bool UpdateEffect(int32_t pad, int32_t effect, const THapticEffect& data) override;
    bool RunEffect(int32_t pad, int32_t effect) override;
    bool StopEffect(int32_t pad, int32_t effect) override;
    void StopAllEffects(int32_t pad) override;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        _SDL_Haptic* haptic = nullptr;
        // Without a haptic device: the rumble's left/right effects, by index.
        bool rumbles = false;
        std::vector<THapticEffect> rumbleEffects;
    };
    _SDL_Haptic* Haptic(int32_t pad) const;
    // The pad that plays effects through its rumble; null for others.
    Pad* RumblePad(int32_t pad);
    // Plays at the magnitudes for the time; false when SDL refuses, as for a removed pad.
    static bool Rumble(Pad& pad, uint16_t large, uint16_t small, uint32_t length);

    std::map<int32_t, Pad> pads;
};
