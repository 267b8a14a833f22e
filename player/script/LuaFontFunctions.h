// LuaFontFunctions: the graphics table's text functions over the game control's current font:
// drawing, line breaking, measuring, line height and colour, and choosing the font.
#pragma once

struct lua_State;

int LuaDrawFont(lua_State* state);
int LuaPerformLinebreaks(lua_State* state);
int LuaFontDimension(lua_State* state);
int LuaFontLineHeight(lua_State* state);
int LuaFontColor(lua_State* state);
// graphics.font = obj: the object's font becomes current when it is loaded, else none is.
void SelectScriptFont(lua_State* state, int index);
