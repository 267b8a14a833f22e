// LuaControllerFunctions: the system table's game-controller functions (count, GUID, names,
// joysticks) over the gamepads the game controller opened, and setPaused for one running
// action, animation or sound.
#pragma once

struct lua_State;

// Adds the functions to the system table's metatable (made by the configuration functions).
void RegisterLuaControllerFunctions(lua_State* state);
