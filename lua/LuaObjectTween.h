// LuaObjectTween: the object method obj:to(duration, targets [, easing [, loop [, reverse]]]),
// which starts a tween per named integer, float or point field.
#pragma once

struct lua_State;

int QelObjTo(lua_State* state);
