// PlayerLuaFunctions: digests, the graphics table shell, delayed calls, callback tweens and os.exit.
#include "player/script/PlayerLuaFunctions.h"

#include <lua.hpp>

#include "files/Md5.h"
#include "files/Sha1.h"
#include "graphics/tweens/EaseFunctions.h"
#include "graphics/tweens/TTween.h"
#include "platform/ProgramEnd.h"
#include "player/script/LuaConfigFunctions.h"
#include "player/script/LuaControllerFunctions.h"
#include "player/script/LuaFileAccess.h"
#include "player/script/LuaGalaxyFunctions.h"
#include "player/script/LuaGraphicsFunctions.h"
#include "player/script/LuaMovieFunctions.h"
#include "player/script/LuaSteamFunctions.h"
#include "player/script/LuaSystemFunctions.h"
#include "player/script/LuaSystemProperties.h"
#include "player/script/LuaTextScrollPanes.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/LightmapFunction.h"

namespace {

int LuaMd5(lua_State* state) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const std::string hex = Md5Hex(text, static_cast<uint32_t>(length));
    lua_pushlstring(state, hex.data(), hex.size());
    return 1;
}

// All bytes of the string, zero bytes included, as md5 does.
int LuaSha1(lua_State* state) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const Sha1Hash digest = Sha1Digest(text, static_cast<int32_t>(length));
    char hex[41];
    Sha1ToHex(digest.data(), hex);
    lua_pushlstring(state, hex, 40);
    return 1;
}

// The graphics table holds no entries: every key is answered by its metatable.
int LuaGraphicsIndex(lua_State* state) {
    luaL_getmetatable(state, kLuaGraphicsClassName);
    lua_pushvalue(state, 2);
    if (lua_rawget(state, -2) != LUA_TFUNCTION) lua_pushnil(state);
    return 1;
}

int LuaGraphicsGc(lua_State*) {
    return 0;
}

void RegisterGraphicsTable(lua_State* state) {
    luaL_newmetatable(state, kLuaGraphicsClassName);
    const luaL_Reg metamethods[] = {{"__index", LuaGraphicsIndex},
                                    {"__gc", LuaGraphicsGc},
                                    {nullptr, nullptr}};
    luaL_setfuncs(state, metamethods, 0);
    RegisterGraphicsFunctions(state);
    lua_pop(state, 1);
    lua_newtable(state);
    luaL_setmetatable(state, kLuaGraphicsClassName);
    lua_setglobal(state, "graphics");
}

// startCallbackTween(duration, func [, easing [, loop [, pingpong]]])
int LuaStartCallbackTween(lua_State* state) {
    const int count = lua_gettop(state);
    const double duration = luaL_checknumber(state, 1);
    if (!lua_isfunction(state, 2)) return luaL_error(state, "function expected at #2");
    const int32_t easing = count >= 3 ? static_cast<int32_t>(luaL_checkinteger(state, 3)) : kEaseLinearInOut;
    const bool loop = count >= 4 && lua_toboolean(state, 4);
    const bool pingPong = count >= 5 && lua_toboolean(state, 5);
    TGameControl* control = GetPlayerGameControl();
    if (!control) return 0;
    TTween tween;
    InitTween(tween, 0, 1, duration, GetEaseFunction(easing), loop, pingPong);
    lua_settop(state, 2);
    const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
    control->GetTweens().AddCallbackTween(tween, reference);
    return 0;
}

// setDelay(ms, chunk or function)
int LuaSetDelay(lua_State* state) {
    const int32_t delay = static_cast<int32_t>(luaL_checkinteger(state, 1));
    const int type = lua_type(state, 2);
    if (type != LUA_TSTRING && type != LUA_TFUNCTION)
        return luaL_error(state, "param 2 should be string or function");
    TGameControl* control = GetPlayerGameControl();
    if (!control) return 0;
    if (type == LUA_TSTRING) {
        control->SetDelay(delay, -1, Utf8CStringToWxString(lua_tostring(state, 2)));
        return 0;
    }
    lua_settop(state, 2);
    control->SetDelay(delay, luaL_ref(state, LUA_REGISTRYINDEX), wxString());
    return 0;
}

// lightmapCallback(name): the function that rewrites the light-map colours; nil or "" for none.
int LuaLightmapCallback(lua_State* state) {
    const char* name = lua_isnoneornil(state, 1) ? "" : luaL_checkstring(state, 1);
    SetLightmapFunction(Utf8CStringToWxString(name));
    return 0;
}

// os.exit([code [, close]]): the player ends through its normal shutdown at the frame's end, with
// the code (true or none 0, false 1); Lua's own would exit at once, running the static
// destructors under the audio thread. The calling script stops here, as it would at an exit.
int LuaOsExit(lua_State* state) {
    const int status = lua_isboolean(state, 1) ? (lua_toboolean(state, 1) ? 0 : 1)
                                               : static_cast<int>(luaL_optinteger(state, 1, 0));
    RequestProgramEnd(status);
    return luaL_error(state, "os.exit(%d): the player ends", status);
}

void ReplaceOsExit(lua_State* state) {
    if (lua_getglobal(state, "os") == LUA_TTABLE) {
        lua_pushcfunction(state, LuaOsExit);
        lua_setfield(state, -2, "exit");
    }
    lua_pop(state, 1);
}

} // namespace

void RegisterPlayerLuaFunctions(lua_State* state) {
    lua_settop(state, 0);
    InstallLuaFileAccess(state);
    lua_register(state, "sha1", LuaSha1);
    lua_register(state, "md5", LuaMd5);
    RegisterGraphicsTable(state);
    RegisterLuaMovieFunctions(state, kLuaGraphicsClassName);
    RegisterLuaTextScrollPanes(state, kLuaGraphicsClassName);
    RegisterLuaConfigFunctions(state);
    RegisterLuaSystemFunctions(state);
    RegisterLuaControllerFunctions(state);
    RegisterLuaSystemProperties(state);
    RegisterLuaSteamTable(state);
    RegisterLuaGalaxyTable(state);
    lua_register(state, "startCallbackTween", LuaStartCallbackTween);
    lua_register(state, "setDelay", LuaSetDelay);
    lua_register(state, "lightmapCallback", LuaLightmapCallback);
    ReplaceOsExit(state);
}
