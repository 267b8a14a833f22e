// PlayerGameControl: the one game control of the player process.
#include "script/player/PlayerGameControl.h"

namespace {
TGameControl* current = nullptr;
soundengine::TSoundInterface* sound = nullptr;
} // namespace

void SetPlayerGameControl(TGameControl* control) {
    current = control;
}
TGameControl* GetPlayerGameControl() {
    return current;
}
void SetPlayerSound(soundengine::TSoundInterface* system) {
    sound = system;
}
soundengine::TSoundInterface* GetPlayerSound() {
    return sound;
}
