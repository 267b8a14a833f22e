// SavegameLinks: the links of a savegame that the game follows each frame (the current scene
// and character, a character's scene and outfit, fonts, cursors, commands) point into the
// tables they are meant for. A savegame is a file players share; one linking the current
// scene to a character would have every frame ask a character for scene fields.
#pragma once

#include <vector>

#include "files/TObjectId.h"
#include "platform/wxString.h"

class TQuelvarine;

// False, with the field's name, when such a link names an object of another table.
bool SavegameLinksFitTheirTables(const TQuelvarine& game, wxString& wrongField);

// The scenes and characters that the game has before a savegame is read. A savegame brings the
// objects it names along, with their running state only: another game's savegame would make
// current a scene or character that this game does not have, one without pictures or places.
std::vector<TObjectId> ScenesAndCharactersOf(const TQuelvarine& game);
// False, with the field's name, when the current scene or character is none of those.
bool SavegameShowsTheGamesOwn(const TQuelvarine& game, const std::vector<TObjectId>& own,
                              wxString& wrongField);
// After a savegame that failed: the scenes and characters it brought along leave the game.
void RemoveScenesAndCharactersNotIn(TQuelvarine& game, const std::vector<TObjectId>& own);
