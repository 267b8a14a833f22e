// SavegamePaths: the files a savegame may name. A savegame comes from outside the game (it can
// be edited or handed on), so the paths it sets stay inside the game's folder
// (IsPathBelowFolder).
#pragma once

#include <cstdint>

class TUtf8String;

// The first path that a value slot of the given type holds and that leaves the game, or null
// (also for types that hold no path).
const TUtf8String* FindPathOutsideGame(void* slot, int32_t type);
