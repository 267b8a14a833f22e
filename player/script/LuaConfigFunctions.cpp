// LuaConfigFunctions: the configuration functions of the system table.
#include "player/script/LuaConfigFunctions.h"

#include <lua.hpp>

namespace {

TScriptConfig* configFile = nullptr;

// system.configGet(key): the value as a string, nil when the key is not set.
int LuaConfigGet(lua_State* state) {
    const char* key = luaL_checkstring(state, 1);
    wxString value;
    if (!configFile || !configFile->Get(Utf8CStringToWxString(key), value)) {
        lua_pushnil(state);
        return 1;
    }
    const std::string text = value.ToUtf8();
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

// system.configSet(key, value); numbers are taken as their text.
int LuaConfigSet(lua_State* state) {
    const char* key = luaL_checkstring(state, 1);
    const char* value = luaL_checkstring(state, 2);
    if (configFile) configFile->Set(Utf8CStringToWxString(key), Utf8CStringToWxString(value));
    return 0;
}

// system.configWrite(): true when the user's config.ini was written. It writes what configSet
// set; arguments would look like a key and value written, and are refused.
int LuaConfigWrite(lua_State* state) {
    if (lua_gettop(state) > 0)
        return luaL_error(state, "system.configWrite takes no arguments: set values with "
                                 "system.configSet(key, value), then call system.configWrite()");
    lua_pushboolean(state, configFile && configFile->Write());
    return 1;
}

// The functions live in the metatable; keys it lacks give nil.
int LuaSystemIndex(lua_State* state) {
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    luaL_getmetatable(state, kLuaSystemClassName);
    lua_pushvalue(state, 2);
    lua_rawget(state, -2);
    return 1;
}

int LuaSystemGc(lua_State*) {
    return 0;
}

} // namespace

void SetScriptConfig(TScriptConfig* installed) {
    configFile = installed;
}

void RegisterLuaConfigFunctions(lua_State* state) {
    const bool made = luaL_newmetatable(state, kLuaSystemClassName) != 0;
    const luaL_Reg functions[] = {{"configWrite", LuaConfigWrite},
                                  {"configGet", LuaConfigGet},
                                  {"configSet", LuaConfigSet},
                                  {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    if (made) {
        const luaL_Reg metamethods[] = {
            {"__index", LuaSystemIndex}, {"__gc", LuaSystemGc}, {nullptr, nullptr}};
        luaL_setfuncs(state, metamethods, 0);
    }
    lua_pop(state, 1);
    if (lua_getglobal(state, "system") == LUA_TNIL) {
        lua_newtable(state);
        luaL_setmetatable(state, kLuaSystemClassName);
        lua_setglobal(state, "system");
    }
    lua_pop(state, 1);
}
