// SavegameLinks: the links of a savegame that the game follows each frame (the current scene
// and character, a character's scene and outfit, fonts, cursors, commands) point into the
// tables they are meant for. A savegame is a file players share; one linking the current
// scene to a character would have every frame ask a character for scene fields.
#pragma once

#include "platform/wxString.h"

class TQuelvarine;

// False, with the field's name, when such a link names an object of another table.
bool SavegameLinksFitTheirTables(const TQuelvarine& game, wxString& wrongField);
