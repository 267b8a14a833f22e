// SavegameDecoding: the player's "-dec FILE" mode, which prints a savegame's state as XML.
#pragma once

#include <cstdio>

#include "platform/wxString.h"

// Writes the state to out; the exit code of the player (0, or 1 with a log line when the
// file is not a readable savegame).
int PrintDecodedSavegame(const wxString& path, const wxString& password, FILE* out);
