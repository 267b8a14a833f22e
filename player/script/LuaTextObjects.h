// LuaTextObjects: graphics.drawTextObject, a running text of the game control drawn again by a
// script, where and aligned as the script says, without the text render hooks.
#pragma once

struct lua_State;

// drawTextObject(text [, x [, y [, alignment]]]): -1 keeps the text's own position or
// alignment; a text that is not running draws nothing.
int LuaDrawTextObject(lua_State* state);
