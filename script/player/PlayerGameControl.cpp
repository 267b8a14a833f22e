// PlayerGameControl: the one game control of the player process.
#include "script/player/PlayerGameControl.h"

namespace {
TGameControl* current = nullptr;
}

void SetPlayerGameControl(TGameControl* control) { current = control; }
TGameControl* GetPlayerGameControl() { return current; }
