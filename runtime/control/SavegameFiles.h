// The names of savegame and bookmark files in the savegame folder ("savegame" or "bookmark",
// the slot with at least two digits, ".dat") and the listing of the slots present.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

wxString SavegameFileName(bool bookmark, int32_t slot);
// The folder (engine form) joined with the file name.
wxString SavegamePath(const wxString& folder, bool bookmark, int32_t slot);
// The quick bookmark, which the listing leaves out.
wxString QuickBookmarkPath(const wxString& folder);
// The slots of "savegame<digits>.dat" files, ascending (one or more digits are read back);
// true when at least one was found.
bool ListSavegameSlots(const wxString& folder, std::vector<int32_t>& slots);
bool ListBookmarkSlots(const wxString& folder, std::vector<int32_t>& slots);
// Removes what a player that died while it saved left in the folder: the ".part" file of a
// savegame or bookmark name, once it has not changed for a minute (a save in progress writes
// to it all the time). Nothing else is touched.
void RemoveStaleSavegameParts(const wxString& folder);
