// LuaIntegerChecks: a script's number that becomes a 32-bit integer is truncated toward zero,
// and one without such a value (NaN, or beyond the 32-bit range) raises the argument error
// that luaL_checkinteger raises, instead of reaching a cast whose result is undefined.
#pragma once

#include <cstdint>

struct lua_State;

// The number truncated; raises "number has no integer representation" on argument arg when it
// has no 32-bit integer value. Raises through Lua: nothing with a destructor may be alive.
int32_t CheckLuaInt32(lua_State* state, int arg, double number);
// Checks the numbers of the array at index from element 1 up to the first element that is no
// number, each as CheckLuaInt32 does (the error names argument index); their count.
int64_t CheckLuaInt32Elements(lua_State* state, int index);
