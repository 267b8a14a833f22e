// SavegameExtras: the game control's own state that a savegame carries beside the project's
// fields, as versioned JSON in the game object's GameRegisteredEventHandlers: the five script
// handler lists and the running object tweens.
#pragma once

#include <string>

class TGameControl;

std::string WriteSavegameExtras(TGameControl& control);
// Adds the record's handlers and object tweens to the control (emptied by AdoptSavegameState
// before). A record that does not read whole adds nothing and gives false.
bool ReadSavegameExtras(const std::string& json, TGameControl& control);
