// The Savegames page's list: bookmark files, then savegame files, each sorted by slot, then
// "<new>"; saving to "<new>" takes the slot after the last listed one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/control/TMSavegame.h"

class TGameControl;

using SavegameRecords = std::vector<std::unique_ptr<TMSavegame>>;

// The records replace the old ones; the rows are their file paths and "<new>".
void ReloadSavegameList(TGameControl& control, SavegameRecords& records, std::vector<std::string>& rows);
int32_t NewSavegameSlot(const SavegameRecords& records);
