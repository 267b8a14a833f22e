// LuaState: creation and closing of the engine's Lua state.
#include "script/lua/LuaState.h"

#include <lua.hpp>

namespace {

lua_State* engineState = nullptr;

} // namespace

lua_State* OpenLuaState() {
    if (!engineState) {
        engineState = luaL_newstate();
        if (engineState) luaL_openlibs(engineState);
    }
    return engineState;
}

lua_State* GetLuaState() {
    return engineState;
}

void CloseLuaState() {
    if (!engineState) return;
    lua_close(engineState);
    engineState = nullptr;
}
