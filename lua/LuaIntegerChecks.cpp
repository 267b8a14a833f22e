// LuaIntegerChecks: the checked conversions of script numbers to 32-bit integers.
#include "lua/LuaIntegerChecks.h"

#include <lua.hpp>

#include "platform/NumberConversion.h"

int32_t CheckLuaInt32(lua_State* state, int arg, double number) {
    int32_t value = 0;
    if (!TruncateToInt32(number, value)) luaL_argerror(state, arg, "number has no integer representation");
    return value;
}

int64_t CheckLuaInt32Elements(lua_State* state, int index) {
    // The index must be absolute, because each element pushed below would shift a relative one.
    index = lua_absindex(state, index);
    int64_t count = 0;
    while (lua_rawgeti(state, index, count + 1) == LUA_TNUMBER) {
        CheckLuaInt32(state, index, lua_tonumber(state, -1));
        lua_pop(state, 1);
        ++count;
    }
    // The value that ended the loop, nil or another non-number, is still on the stack.
    lua_pop(state, 1);
    return count;
}
