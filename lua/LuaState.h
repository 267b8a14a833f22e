// LuaState: the engine's one Lua state, used from the main thread only.
#pragma once

struct lua_State;

// Creates the state with the standard libraries (the engine's utf8 module in place of Lua's)
// when there is none; returns it.
lua_State* OpenLuaState();
// Null while no state exists.
lua_State* GetLuaState();
void CloseLuaState();
