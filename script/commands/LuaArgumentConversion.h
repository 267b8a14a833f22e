// LuaArgumentConversion: one Lua value into a TScriptValue of a declared argument kind, and the
// kind of a table given for a variant argument.
#pragma once

#include <cstdint>

struct lua_State;
class TScriptValue;

// False when the value does not convert to the kind. Fields are read with metamethods and an
// object argument given as a userdata of another class raises the object class's type error,
// so callers hold no object with a destructor across this call.
bool ConvertLuaArgument(lua_State* state, TScriptValue& value, int32_t kind, int index);
// 21 (variant) when undecided.
int32_t DetectTableKind(lua_State* state, int index);
