// LuaSystemProperties: the named properties of the system table: its __index answers the
// table's functions first, then the running player's state; its __newindex sets the few
// writable ones and the game control's switches, and stores nothing in the table.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

// Private memory of this process in MiB, from /proc/self/smaps_rollup; 0 when unreadable.
int64_t PrivateMemoryMiB(const std::string& smapsRollupPath = "/proc/self/smaps_rollup");

// Replaces the system table's metamethods; after its functions are registered.
void RegisterLuaSystemProperties(lua_State* state);
