// LuaGraphicsFunctions: the function list of the graphics table, entered into its metatable,
// and the table's small functions: tween evaluation, noise, the clipboard and the aspect-ratio
// lock.
#pragma once

struct lua_State;

// Enters the functions into the metatable on the top of the stack and makes the sprite,
// framebuffer and buffer classes.
void RegisterGraphicsFunctions(lua_State* state);
