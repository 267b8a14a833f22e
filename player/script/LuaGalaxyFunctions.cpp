// LuaGalaxyFunctions: galaxy has no __newindex, so a script's own fields stay in the table.
#include "player/script/LuaGalaxyFunctions.h"

#include <lua.hpp>

#include "player/gameclient/TGalaxySDK.h"

namespace {

constexpr const char* kLuaGalaxyClassName = "Quelvarine.TGalaxy";

TGalaxySDK* installedGalaxy = nullptr;

// galaxy.getCurrentGameLanguage(): the language Galaxy reports; nothing without its library
// or apps interface.
int LuaGalaxyGetCurrentGameLanguage(lua_State* state) {
    const wxString language = installedGalaxy ? installedGalaxy->GetCurrentGameLanguage() : wxString();
    if (language.empty()) return 0;
    const std::string text = language.ToUtf8();
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

int LuaGalaxyIndex(lua_State* state);

const luaL_Reg kGalaxyFunctions[] = {{"__index", LuaGalaxyIndex},
                                     {"getCurrentGameLanguage", LuaGalaxyGetCurrentGameLanguage},
                                     {nullptr, nullptr}};

// The functions are read raw from the metatable that holds them.
int LuaGalaxyIndex(lua_State* state) {
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    lua_getmetatable(state, 1);
    lua_pushvalue(state, 2);
    return lua_rawget(state, -2) == LUA_TFUNCTION ? 1 : 0;
}

} // namespace

void SetLuaGalaxyClient(TGalaxySDK* galaxy) {
    installedGalaxy = galaxy;
}

void RegisterLuaGalaxyTable(lua_State* state) {
    luaL_newmetatable(state, kLuaGalaxyClassName);
    luaL_setfuncs(state, kGalaxyFunctions, 0);
    lua_pop(state, 1);
    lua_newtable(state);
    luaL_setmetatable(state, kLuaGalaxyClassName);
    lua_setglobal(state, "galaxy");
}
