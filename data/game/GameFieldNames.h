// GameFieldNames: the game's 862 numbered names (ids 100 to 961) and their registration in
// the process-wide XML name table.
#pragma once

#include <cstdint>

// Registers the base names and then the game names once per process; later calls return.
void RegisterFieldNames();
// The game name of an id from 100 to 961; null for any other id.
const char* GetGameXmlName(int32_t id);
