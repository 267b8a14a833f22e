// LuaGraphicsProperties: what scripts write into the graphics table (graphics.key = value):
// the font and its shader, the clipboard and the matrices that scene and text drawing read.
// Nothing is stored in the table itself; reading these keys gives nil.
#pragma once

struct lua_State;

// The graphics table's __newindex.
int LuaGraphicsNewIndex(lua_State* state);
