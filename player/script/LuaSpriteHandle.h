// LuaSpriteHandle: the scripts' sprite handles (class "Quelvarine.Sprite"): a picture of its
// own with scale, rotation, rotation centre and shader, loaded from a file or from PNG or WebP
// bytes, and drawn by graphics.drawSprite.
#pragma once

#include <cstdint>

#include "player/script/ScriptSprites.h"

struct lua_State;
class TPictureIO;

inline constexpr char kLuaSpriteHandleClassName[] = "Quelvarine.Sprite";

struct LuaSpriteHandle {
    TPictureIO* picture = nullptr;
    SpritePose pose;
};

void RegisterLuaSpriteHandleClass(lua_State* state);
// Raises the standard type error for another value.
LuaSpriteHandle* CheckLuaSpriteHandle(lua_State* state, int index);

// The graphics functions of sprites.
int LuaLoadFromFile(lua_State* state);
int LuaLoadMemoryJPG(lua_State* state);
int LuaLoadMemoryPNG(lua_State* state);
int LuaLoadMemoryWEBP(lua_State* state);
int LuaDrawSprite(lua_State* state);
