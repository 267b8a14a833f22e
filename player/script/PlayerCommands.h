// PlayerCommands: the player's script set-up: the command system on the game, the player's Lua
// functions and the player's commands, then the record of the engine-defined globals.
#pragma once

#include "platform/wxString.h"

class TQuelvarine;

void RegisterPlayerCommands(TQuelvarine* game, const wxString& localAppDir,
                            const wxString& localResourcesDir);
