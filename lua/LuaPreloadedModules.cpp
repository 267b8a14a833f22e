// LuaPreloadedModules: the preload loaders.
#include "lua/LuaPreloadedModules.h"

#include <lua.hpp>

// LuaSocket's native cores (its headers pull in a compatibility header it does not install).
extern "C" int luaopen_socket_core(lua_State* state);
extern "C" int luaopen_mime_core(lua_State* state);

namespace {

// Loads the module text of upvalue 1 and calls it with require's arguments for one result.
int LoadPreloadedModule(lua_State* state) {
    const auto* module = static_cast<const LuaModuleText*>(lua_touserdata(state, lua_upvalueindex(1)));
    const int argCount = lua_gettop(state);
    if (luaL_loadbufferx(state, module->text, module->size, module->chunkName, "t") != LUA_OK)
        return lua_error(state);
    lua_insert(state, 1);
    lua_call(state, argCount, 1);
    return 1;
}

// The debugger client has no module text here: requiring it gives an empty module.
int LoadEmptyModule(lua_State* state) {
    lua_newtable(state);
    return 1;
}

} // namespace

void RegisterPreloadedModules(lua_State* state) {
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "preload");
    lua_pushcfunction(state, luaopen_socket_core);
    lua_setfield(state, -2, "socket.core");
    lua_pushcfunction(state, luaopen_mime_core);
    lua_setfield(state, -2, "mime.core");
    for (int i = 0; i < kLuaSocketModuleCount; ++i) {
        lua_pushlightuserdata(state, const_cast<LuaModuleText*>(&kLuaSocketModules[i]));
        lua_pushcclosure(state, LoadPreloadedModule, 1);
        lua_setfield(state, -2, kLuaSocketModules[i].key);
    }
    lua_pushcfunction(state, LoadEmptyModule);
    lua_setfield(state, -2, "mobdebug");
    lua_pop(state, 2);
}
