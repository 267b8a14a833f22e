// PlayerGameControl: the running game control and sound system that the player's commands and
// Lua functions work on, and the running game's execution of the current interaction. The
// player's start-up installs them; without them they do nothing.
#pragma once

#include <functional>

class TGameControl;
namespace soundengine {
class TSoundInterface;
}

void SetPlayerGameControl(TGameControl* control);
TGameControl* GetPlayerGameControl();
void SetPlayerSound(soundengine::TSoundInterface* sound);
soundengine::TSoundInterface* GetPlayerSound();
// Executes the interaction the game's command, used item and picked flag make with the object
// under the pointer, as a left click does (Qel.ExecuteObject).
void SetCurrentInteractionExecutor(std::function<void()> executor);
void ExecuteCurrentInteraction();
