// FinalizeLoadedGame: brings a freshly read game project to the current file version and
// applies the repairs and checks every load needs; UpgradeSavegameState does the same for the
// runtime state of an older savegame.
#pragma once

#include <cstdint>

class TQuelvarine;

// False when the file is older than version 99, or, for the player's load (singlePass false),
// when a game with scenes has no first character.
bool FinalizeLoadedGame(TQuelvarine& game, int32_t fileVersion, bool singlePass);
// Always true.
bool UpgradeSavegameState(TQuelvarine& game, int32_t savegameVersion);
// True for a game with scenes whose settings name no first character: the player refuses it.
bool LacksFirstCharacter(TQuelvarine& game);
