// LuaUtf8Library: the module opened as "utf8": Lua's own utf8 functions (byte positions) plus
// character-indexed string functions (sub, upper, lower, reverse, byte, find, match, gmatch,
// gsub, charpos, next, width, escape) whose patterns match whole characters.
#pragma once

struct lua_State;

int OpenUtf8Library(lua_State* state);
