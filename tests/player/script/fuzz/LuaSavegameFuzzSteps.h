// The fuzz steps of what savegames carry for scripts: the saved Lua values, and the source
// texts that functions are saved as.
#pragma once

#include <cstddef>
#include <cstdint>

// The input as saved Lua values, one a line: depth, key type, value type, name and value
// separated by tabs (depth 0 is a global; deeper entries belong to the last one a level up).
// Restored into a fresh player state, then stored again.
void FuzzLuaSavegameStateInput(const uint8_t* data, size_t size);
// The input as a Lua source: its main chunk and the functions it returns (run in a state
// without libraries, with steps and memory capped) turned into source chunks, which must load.
void FuzzLuaFunctionSourceInput(const uint8_t* data, size_t size);
