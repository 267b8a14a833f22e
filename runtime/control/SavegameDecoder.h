// SavegameDecoder: a savegame's state as the XML savegame document, for the player's decoding
// option and for comparing states.
#pragma once

#include <string>

#include "platform/wxString.h"

class TQuelvarine;

// The savegame state of the project as XML (UTF-8); empty when it cannot be written.
std::string SavegameStateXml(TQuelvarine& game);
// Reads the savegame file into an empty game and gives its state as XML; false (xml empty)
// when the file is not a readable savegame.
bool DecodeSavegame(const wxString& path, const wxString& password, std::string& xml);
