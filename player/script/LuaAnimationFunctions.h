// LuaAnimationFunctions: the graphics table's reach into running animations and characters:
// the current frame picture (path, sprite, sizes), new running instances, drawing a run at
// once, skeleton time and slot attachments, and the character's text position.
#pragma once

struct lua_State;

int LuaGetCurrentAnimation(lua_State* state);
// getCurrentSprite and getCurrentSpritePath.
int LuaGetCurrentSprite(lua_State* state);
int LuaGetSprite(lua_State* state);
int LuaGetAnimationSize(lua_State* state);
int LuaGetAnimationInnerSize(lua_State* state);
int LuaGetCharacterTextPosition(lua_State* state);
int LuaInstantiateAnimation(lua_State* state);
int LuaDrawAnimation(lua_State* state);
int LuaSetSpineTime(lua_State* state);
int LuaSetSpineSlot(lua_State* state);
// Checks its two arguments, then always raises: no object kind takes render hooks.
int LuaRegisterRenderHook(lua_State* state);
