// LuaGraphicsDrawing: the graphics table's primitives on the scripts' renderer: boxes,
// gradients, lines, clearing the render target and sprites as nine-slice boxes. Colours are
// 24-bit integers handed to the renderer as they are, with a separate alpha from 0 to 1.
#pragma once

#include <cstdint>

#include "player/script/NineSliceLayout.h"

class TPictureIO;
struct lua_State;

int LuaDrawBox(lua_State* state);
int LuaDrawGradient(lua_State* state);
int LuaDrawLine(lua_State* state);
int LuaClear(lua_State* state);
int LuaIsUpsideDown(lua_State* state);
// drawSpriteWithNineRect(sprite, destRect, ninerect [, colour [, alpha]]).
int LuaDrawSpriteWithNineRect(lua_State* state);
// The picture as a nine-slice box into the target; nothing when it cannot be made drawable
// (loaded with the picture's load mode).
void DrawNineSlicePicture(TPictureIO& picture, const NineSliceBorders& borders, const TRect& target,
                          uint32_t color, float alpha, unsigned loadMode);
