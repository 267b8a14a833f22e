// Game controllers and haptics through SDL2.
#include "player/input/TSDLGamepads.h"

#include <SDL2/SDL.h>

namespace {

// Opened controllers are kept in a map keyed by joystick instance id, and script effects are
// played on them in one of two ways. A pad with a haptic device has each THapticEffect translated
// by ToSdl into SDL's union and uploaded, and SDL's own effect id is handed back. A pad that only
// rumbles keeps its effects in a vector here, and the id is the index into it. Open decides
// between the two, and the effect methods ask RumblePad first, then Haptic. An id only has meaning
// together with its pad, and only until that pad is closed.
SDL_HapticDirection ToSdlDirection(const THapticEffect& effect) {
    SDL_HapticDirection direction;
    SDL_memset(&direction, 0, sizeof direction);
    // Without a direction the zeroed structure stands, which SDL reads as polar with angle 0.
    if (effect.directionSet) {
        direction.type = effect.directionType;
        for (int i = 0; i < 3; ++i)
            direction.dir[i] = effect.direction[i];
    }
    return direction;
}

// SDL's constant, periodic and ramp structures share these field names but no base type, hence a
// template.
template <class Family> void FillEnvelope(Family& family, const THapticEffect& effect) {
    family.attack_length = effect.attackLength;
    family.attack_level = effect.attackLevel;
    family.fade_length = effect.fadeLength;
    family.fade_level = effect.fadeLevel;
}

// axes: the device's axis count, for the condition family.
SDL_HapticEffect ToSdl(const THapticEffect& effect, int axes) {
    SDL_HapticEffect sdl;
    // SDL_HapticEffect is a union, so clearing all of it leaves zeros in whatever field the chosen
    // branch does not set.
    SDL_memset(&sdl, 0, sizeof sdl);
    // The stored type is compared directly with SDL's constants, so the kHaptic values must stay
    // equal to SDL's bits.
    switch (effect.type) {
    case SDL_HAPTIC_CONSTANT:
        sdl.constant.type = effect.type;
        sdl.constant.direction = ToSdlDirection(effect);
        sdl.constant.length = effect.length;
        sdl.constant.delay = effect.delay;
        sdl.constant.level = effect.level;
        FillEnvelope(sdl.constant, effect);
        break;
    case SDL_HAPTIC_SINE:
    case SDL_HAPTIC_TRIANGLE:
    case SDL_HAPTIC_SAWTOOTHUP:
    case SDL_HAPTIC_SAWTOOTHDOWN:
        sdl.periodic.type = effect.type;
        sdl.periodic.direction = ToSdlDirection(effect);
        sdl.periodic.length = effect.length;
        sdl.periodic.delay = effect.delay;
        sdl.periodic.period = effect.period;
        sdl.periodic.magnitude = effect.magnitude;
        sdl.periodic.offset = effect.offset;
        sdl.periodic.phase = effect.phase;
        FillEnvelope(sdl.periodic, effect);
        break;
    case SDL_HAPTIC_RAMP:
        sdl.ramp.type = effect.type;
        sdl.ramp.direction = ToSdlDirection(effect);
        sdl.ramp.length = effect.length;
        sdl.ramp.delay = effect.delay;
        sdl.ramp.start = effect.start;
        sdl.ramp.end = effect.end;
        FillEnvelope(sdl.ramp, effect);
        break;
    case SDL_HAPTIC_SPRING:
    case SDL_HAPTIC_DAMPER:
    case SDL_HAPTIC_INERTIA:
    case SDL_HAPTIC_FRICTION:
        sdl.condition.type = effect.type;
        sdl.condition.length = effect.length;
        sdl.condition.delay = effect.delay;
        // SDL's condition arrays hold three entries. A device with two axes gets entries 0 and 1
        // and leaves entry 2 at zero; a negative count, SDL's error answer, fills none.
        for (int axis = 0; axis < axes && axis < 3; ++axis) {
            sdl.condition.right_sat[axis] = effect.rightSat;
            sdl.condition.left_sat[axis] = effect.leftSat;
            sdl.condition.right_coeff[axis] = effect.rightCoeff;
            sdl.condition.left_coeff[axis] = effect.leftCoeff;
            sdl.condition.deadband[axis] = effect.deadband;
            sdl.condition.center[axis] = effect.center;
        }
        break;
    default:
        // SDL's left/right structure has neither delay, direction nor envelope, so those values
        // are dropped. Any type not listed above ends up here too, which is why the type is
        // written as a constant.
        sdl.leftright.type = SDL_HAPTIC_LEFTRIGHT;
        sdl.leftright.length = effect.length;
        sdl.leftright.large_magnitude = effect.largeMagnitude;
        sdl.leftright.small_magnitude = effect.smallMagnitude;
        break;
    }
    return sdl;
}

// The stored rumble effect at the index; null when there is none.
THapticEffect* StoredRumble(std::vector<THapticEffect>& effects, int32_t index) {
    // The sign is tested before the cast, so the -1 of a failed CreateEffect gives null instead of
    // a huge index.
    return index >= 0 && static_cast<size_t>(index) < effects.size() ? &effects[static_cast<size_t>(index)]
                                                                     : nullptr;
}

} // namespace

// Close erases the entry it is given, so the loop takes the first one afresh each time rather than
// iterating over a changing map.
TSDLGamepads::~TSDLGamepads() {
    while (!pads.empty()) Close(pads.begin()->first);
}

int32_t TSDLGamepads::Open(int32_t deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return -1;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    const int32_t id = SDL_JoystickInstanceID(joystick);
    // SDL counts opens of the same device. Dropping an older entry only after the new open keeps
    // the device open throughout, and leaves one reference for the one entry. The old entry's
    // stored rumble effects go with it.
    Close(id);
    Pad& pad = pads[id];
    pad.controller = controller;
    if (SDL_JoystickIsHaptic(joystick) == SDL_TRUE) pad.haptic = SDL_HapticOpenFromJoystick(joystick);
    // Tested on the opened pointer, so a haptic device that fails to open also falls back to
    // rumble. A pad therefore never has both ways at once.
    pad.rumbles = !pad.haptic && SDL_GameControllerHasRumble(controller) == SDL_TRUE;
    return id;
}

void TSDLGamepads::Close(int32_t pad) {
    const auto it = pads.find(pad);
    if (it == pads.end()) return;
    // The haptic device was opened from the controller's joystick, so it is closed before the
    // controller.
    if (it->second.haptic) SDL_HapticClose(it->second.haptic);
    SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
}

SDL_Haptic* TSDLGamepads::Haptic(int32_t pad) const {
    const auto it = pads.find(pad);
    return it == pads.end() ? nullptr : it->second.haptic;
}

TSDLGamepads::Pad* TSDLGamepads::RumblePad(int32_t pad) {
    const auto it = pads.find(pad);
    return it != pads.end() && it->second.rumbles ? &it->second : nullptr;
}

bool TSDLGamepads::Rumble(Pad& pad, uint16_t large, uint16_t small, uint32_t length) {
    return SDL_GameControllerRumble(pad.controller, large, small, length) == 0;
}

wxString TSDLGamepads::GetName(int32_t pad) {
    const auto it = pads.find(pad);
    const char* name = it == pads.end() ? nullptr : SDL_GameControllerName(it->second.controller);
    return name ? Utf8CStringToWxString(name) : wxString();
}

bool TSDLGamepads::HasHaptic(int32_t pad) {
    return Haptic(pad) != nullptr || RumblePad(pad) != nullptr;
}

bool TSDLGamepads::SupportsEffect(int32_t pad, uint16_t type) {
    // A rumble can do one type only, hence equality; a haptic device answers with a mask of type
    // bits.
    if (RumblePad(pad)) return type == kHapticLeftRight;
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && (SDL_HapticQuery(haptic) & type) != 0;
}

int32_t TSDLGamepads::CreateEffect(int32_t pad, const THapticEffect& effect) {
    if (Pad* rumble = RumblePad(pad)) {
        if (effect.type != kHapticLeftRight) return -1;
        // Effects are only appended, so earlier indices stay valid: the third effect stored makes
        // the size 3 and gets id 2.
        rumble->rumbleEffects.push_back(effect);
        return static_cast<int32_t>(rumble->rumbleEffects.size()) - 1;
    }
    SDL_Haptic* haptic = Haptic(pad);
    if (!haptic) return -1;
    SDL_HapticEffect sdl = ToSdl(effect, SDL_HapticNumAxes(haptic));
    return SDL_HapticNewEffect(haptic, &sdl);
}

bool TSDLGamepads::UpdateEffect(int32_t pad, int32_t effect, const THapticEffect& data) {
    if (Pad* rumble = RumblePad(pad)) {
        THapticEffect* stored = StoredRumble(rumble->rumbleEffects, effect);
        if (!stored || data.type != kHapticLeftRight) return false;
        *stored = data;
        return true;
    }
    SDL_Haptic* haptic = Haptic(pad);
    if (!haptic) return false;
    SDL_HapticEffect sdl = ToSdl(data, SDL_HapticNumAxes(haptic));
    return SDL_HapticUpdateEffect(haptic, effect, &sdl) == 0;
}

bool TSDLGamepads::RunEffect(int32_t pad, int32_t effect) {
    if (Pad* rumble = RumblePad(pad)) {
        const THapticEffect* played = StoredRumble(rumble->rumbleEffects, effect);
        // SDL's rumble call replaces a rumble still running, and SDL ends it by itself after the
        // length in milliseconds.
        return played && Rumble(*rumble, played->largeMagnitude, played->smallMagnitude, played->length);
    }
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && SDL_HapticRunEffect(haptic, effect, 1) == 0;
}

// The rumble plays one effect at a time: stopping any stops it.
bool TSDLGamepads::StopEffect(int32_t pad, int32_t effect) {
    if (Pad* rumble = RumblePad(pad))
        return StoredRumble(rumble->rumbleEffects, effect) && Rumble(*rumble, 0, 0, 0);
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && SDL_HapticStopEffect(haptic, effect) == 0;
}

void TSDLGamepads::StopAllEffects(int32_t pad) {
    // Zero magnitudes silence the motors; an unknown pad passes both tests and nothing happens.
    if (Pad* rumble = RumblePad(pad))
        Rumble(*rumble, 0, 0, 0);
    else if (SDL_Haptic* haptic = Haptic(pad))
        SDL_HapticStopAll(haptic);
}
