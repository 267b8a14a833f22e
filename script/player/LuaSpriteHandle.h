// LuaSpriteHandle: the scripts' sprite handles (class "Quelvarine.Sprite"): a picture of its
// own with scale, rotation, rotation centre and shader, loaded from a file or from PNG or WebP
// bytes, and drawn by graphics.drawSprite.
#pragma once

#include <cstdint>

struct lua_State;
class Matrix3;
class TPictureIO;

inline constexpr char kLuaSpriteHandleClassName[] = "Quelvarine.Sprite";

struct LuaSpriteHandle {
    TPictureIO* picture = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    int32_t rotationCenterX = -1;
    int32_t rotationCenterY = -1;
    int32_t shaderSet = 0;
};

void RegisterLuaSpriteHandleClass(lua_State* state);
// Raises the standard type error for another value.
LuaSpriteHandle* CheckLuaSpriteHandle(lua_State* state, int index);

// Rotation and scale about the rotation centre (-1 counts as 0).
Matrix3 SpriteTransform(const LuaSpriteHandle& sprite);

// The graphics functions of sprites.
int LuaLoadFromFile(lua_State* state);
int LuaLoadMemoryJPG(lua_State* state);
int LuaLoadMemoryPNG(lua_State* state);
int LuaLoadMemoryWEBP(lua_State* state);
int LuaDrawSprite(lua_State* state);
