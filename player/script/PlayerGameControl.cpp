// PlayerGameControl: the one game control of the player process.
#include "player/script/PlayerGameControl.h"

namespace {
TGameControl* current = nullptr;
soundengine::TSoundInterface* sound = nullptr;
std::function<void()>& Executor() {
    static std::function<void()> executor;
    return executor;
}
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
void SetCurrentInteractionExecutor(std::function<void()> executor) {
    Executor() = std::move(executor);
}
void ExecuteCurrentInteraction() {
    // A copy: the interaction may replace the executor (the game is replaced).
    const std::function<void()> executor = Executor();
    if (executor) executor();
}
