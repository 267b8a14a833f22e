// LuaSpriteClass: sprite values (a picture path with a position offset and a pause) as Lua
// userdata of the class "Quelvarine.TSprite", each owning a heap TSprite.
#pragma once

struct lua_State;
class TSprite;

inline constexpr char kLuaSpriteClassName[] = "Quelvarine.TSprite";

// Creates the class and the global createSprite.
void RegisterLuaSpriteClass(lua_State* state);
// Pushes a new userdata owning a copy of the sprite.
void PushLuaSprite(lua_State* state, const TSprite& sprite);
// Raises the standard type error for another value; the cell is null once collected.
TSprite** CheckLuaSprite(lua_State* state, int index);
// Never raises: the sprite of a sprite userdata, else null.
TSprite* TestLuaSprite(lua_State* state, int index);
