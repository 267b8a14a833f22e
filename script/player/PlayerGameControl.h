// PlayerGameControl: the running game control that the player's commands and Lua functions
// work on. The player's start-up installs it; without one they do nothing.
#pragma once

class TGameControl;

void SetPlayerGameControl(TGameControl* control);
TGameControl* GetPlayerGameControl();
