// SavegameFunctionNames: the script functions a savegame may have the game call by name. A
// savegame is a file players share: a name it carries must be one of the game's own
// functions, never a library or engine global (dofile, require, load, the engine's commands)
// that would be handed what the event carries.
#pragma once

#include "platform/wxString.h"

class TQuelvarine;

// True for the empty name (no function) and for any name that is not an engine or library
// global.
bool IsGameFunctionName(const wxString& name);
// The running texts' hover and click handlers, named in their markup: false with the first
// name that is no game function.
bool SavedTextsCallGameFunctions(TQuelvarine& game, wxString& foreign);
