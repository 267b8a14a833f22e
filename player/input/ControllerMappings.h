// ControllerMappings: SDL's game-controller mapping file, "gamecontrollerdb.txt" (one mapping
// a line, in SDL's own format), read from the program's folder and then from the game's, so
// that a game can add or correct mappings. Read before the run loop opens the attached pads.
#pragma once

#include <vector>

#include "platform/wxString.h"

// The folders in engine form, ending with a separator; a folder without the file is skipped.
// The number of mappings added.
int LoadControllerMappings(const std::vector<wxString>& folders);
