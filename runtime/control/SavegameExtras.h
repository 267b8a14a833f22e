// SavegameExtras: the game control's own state that a savegame carries beside the project's
// fields, as versioned JSON in the game object's GameRegisteredEventHandlers: the five script
// handler lists, the functions of the animation and text events, and the running object tweens.
#pragma once

#include <string>

class TGameControl;

std::string WriteSavegameExtras(TGameControl& control);
// Adds the record's handlers and object tweens to the control (emptied by AdoptSavegameState
// before) and sets the event functions; names of the engine's own globals are left out. A
// record that does not read whole changes nothing and gives false.
bool ReadSavegameExtras(const std::string& json, TGameControl& control);
