// LoadGame: the load of a game project with progress reporting, its upgrade to the current
// file version and its checks; LoadSavegameState loads a savegame into a running game.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

class EventHandler;
class TLoadObserver;
class TQuelvarine;

// 1 on success, 0 on failure. With changeFolder the path's folder becomes the working folder
// first; pass and observer go to the project load unchanged; the handler receives the stages.
int32_t LoadGame(TQuelvarine& game, const wxString& path, const wxString& password, int32_t pass,
                 bool changeFolder, TLoadObserver* observer, EventHandler* handler);
// The player opens its window between its two passes. This is a copy of the game object the
// first pass read, upgraded as a single pass upgrades it, in a project of its own (the other
// tables are not read yet, so links lead nowhere); the game keeps the file's values for the
// upgrade after its second pass. Null when the game cannot make an empty project.
std::unique_ptr<TQuelvarine> UpgradeFirstPassCopy(const TQuelvarine& game);
bool LoadSavegameState(TQuelvarine& game, const wxString& path, const wxString& password);
