// TLuaResultRunner: one run of a text and the check of its single result.
#include "lua/TLuaResultRunner.h"

#include <lua.hpp>

#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"

TScriptResultRunner::Outcome TLuaResultRunner::RunForResult(const char* text, const char* chunkName,
                                                            bool& value) {
    lua_State* state = GetLuaState();
    if (!state) return kNoValue;
    const int height = lua_gettop(state);
    RunLuaChunkForResult(text, chunkName);
    // Only a value this run pushed counts: after a failure whatever lies on top is older.
    if (lua_gettop(state) != height + 1) {
        lua_settop(state, height);
        return kNoValue;
    }
    const bool isBoolean = lua_isboolean(state, -1);
    if (isBoolean) value = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return isBoolean ? kBoolean : kOtherValue;
}
