// Game controllers and haptics through SDL2.
#include "player/input/TSDLGamepads.h"

#include <SDL2/SDL.h>

namespace {

SDL_HapticEffect ToSdl(const THapticEffect& effect) {
    SDL_HapticEffect sdl;
    SDL_memset(&sdl, 0, sizeof sdl);
    sdl.leftright.type = effect.type;
    sdl.leftright.length = effect.length;
    sdl.leftright.large_magnitude = effect.largeMagnitude;
    sdl.leftright.small_magnitude = effect.smallMagnitude;
    return sdl;
}

} // namespace

TSDLGamepads::~TSDLGamepads() {
    while (!pads.empty()) Close(pads.begin()->first);
}

int32_t TSDLGamepads::Open(int32_t deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return -1;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    const int32_t id = SDL_JoystickInstanceID(joystick);
    Close(id);
    Pad& pad = pads[id];
    pad.controller = controller;
    if (SDL_JoystickIsHaptic(joystick) == SDL_TRUE) pad.haptic = SDL_HapticOpenFromJoystick(joystick);
    return id;
}

void TSDLGamepads::Close(int32_t pad) {
    const auto it = pads.find(pad);
    if (it == pads.end()) return;
    if (it->second.haptic) SDL_HapticClose(it->second.haptic);
    SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
}

SDL_Haptic* TSDLGamepads::Haptic(int32_t pad) const {
    const auto it = pads.find(pad);
    return it == pads.end() ? nullptr : it->second.haptic;
}

wxString TSDLGamepads::GetName(int32_t pad) {
    const auto it = pads.find(pad);
    const char* name = it == pads.end() ? nullptr : SDL_GameControllerName(it->second.controller);
    return name ? Utf8CStringToWxString(name) : wxString();
}

bool TSDLGamepads::HasHaptic(int32_t pad) { return Haptic(pad) != nullptr; }

bool TSDLGamepads::SupportsEffect(int32_t pad, uint16_t type) {
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && (SDL_HapticQuery(haptic) & type) != 0;
}

int32_t TSDLGamepads::CreateEffect(int32_t pad, const THapticEffect& effect) {
    SDL_Haptic* haptic = Haptic(pad);
    if (!haptic) return -1;
    SDL_HapticEffect sdl = ToSdl(effect);
    return SDL_HapticNewEffect(haptic, &sdl);
}

bool TSDLGamepads::UpdateEffect(int32_t pad, int32_t effect, const THapticEffect& data) {
    SDL_Haptic* haptic = Haptic(pad);
    SDL_HapticEffect sdl = ToSdl(data);
    return haptic && SDL_HapticUpdateEffect(haptic, effect, &sdl) == 0;
}

bool TSDLGamepads::RunEffect(int32_t pad, int32_t effect) {
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && SDL_HapticRunEffect(haptic, effect, 1) == 0;
}

bool TSDLGamepads::StopEffect(int32_t pad, int32_t effect) {
    SDL_Haptic* haptic = Haptic(pad);
    return haptic && SDL_HapticStopEffect(haptic, effect) == 0;
}

void TSDLGamepads::StopAllEffects(int32_t pad) {
    if (SDL_Haptic* haptic = Haptic(pad)) SDL_HapticStopAll(haptic);
}
