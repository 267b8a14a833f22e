// PlayerGameControl: the one game control of the player process.
#include "player/script/PlayerGameControl.h"

namespace {
TGameControl* currentControl = nullptr;
soundengine::TSoundInterface* currentSound = nullptr;
std::function<void()>& Executor() {
    static std::function<void()> executor;
    return executor;
}
} // namespace

void SetPlayerGameControl(TGameControl* control) {
    currentControl = control;
}
TGameControl* GetPlayerGameControl() {
    return currentControl;
}
void SetPlayerSound(soundengine::TSoundInterface* system) {
    currentSound = system;
}
soundengine::TSoundInterface* GetPlayerSound() {
    return currentSound;
}
void SetCurrentInteractionExecutor(std::function<void()> executor) {
    Executor() = std::move(executor);
}
void ExecuteCurrentInteraction() {
    // A copy: the interaction may replace the executor (the game is replaced).
    const std::function<void()> executor = Executor();
    if (executor) executor();
}
