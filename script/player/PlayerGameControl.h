// PlayerGameControl: the running game control and sound system that the player's commands and
// Lua functions work on. The player's start-up installs them; without them they do nothing.
#pragma once

class TGameControl;
namespace soundengine {
class TSoundInterface;
}

void SetPlayerGameControl(TGameControl* control);
TGameControl* GetPlayerGameControl();
void SetPlayerSound(soundengine::TSoundInterface* sound);
soundengine::TSoundInterface* GetPlayerSound();
