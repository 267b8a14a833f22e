// LuaState: creation and closing of the engine's Lua state.
#include "lua/LuaState.h"

#include <lua.hpp>

#include "lua/LuaUtf8Library.h"

namespace {

lua_State* engineState = nullptr;

// Lua's standard list, with the engine's utf8 module under the name utf8.
const luaL_Reg kStandardLibraries[] = {
    {LUA_GNAME, luaopen_base},         {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
    {LUA_TABLIBNAME, luaopen_table},   {LUA_IOLIBNAME, luaopen_io},        {LUA_OSLIBNAME, luaopen_os},
    {LUA_STRLIBNAME, luaopen_string},  {LUA_MATHLIBNAME, luaopen_math},    {LUA_UTF8LIBNAME, OpenUtf8Library},
    {LUA_DBLIBNAME, luaopen_debug},    {nullptr, nullptr},
};

} // namespace

lua_State* OpenLuaState() {
    if (engineState) return engineState;
    engineState = luaL_newstate();
    if (!engineState) return nullptr;
    for (const luaL_Reg* library = kStandardLibraries; library->func; ++library) {
        luaL_requiref(engineState, library->name, library->func, 1);
        lua_pop(engineState, 1);
    }
    return engineState;
}

lua_State* GetLuaState() {
    return engineState;
}

void CloseLuaState() {
    if (!engineState) return;
    // Objects released by the finalizers must not reach back into the closing state.
    lua_State* closing = engineState;
    engineState = nullptr;
    lua_close(closing);
}
