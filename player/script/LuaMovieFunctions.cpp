// The scripts' movie functions over the installed movie services. Lua raises by longjmp:
// arguments are checked before any C++ object with a destructor exists.
#include "player/script/LuaMovieFunctions.h"

#include <lua.hpp>

#include <cstring>

#include "audio/movie/MoviePlayer.h"
#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/LuaIntegerChecks.h"
#include "lua/LuaObjectClass.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/ComponentMovie.h"
#include "runtime/objects/TMoviePlayer.h"

namespace {

// Gives scripts movies in two ways: as handles they draw and control themselves, and as movies
// attached to a scene object. A handle is a Lua userdata holding one raw player pointer, which it
// owns: movieOpen fills it, and finish or the garbage collector deletes the player and sets the
// pointer to null. Every handle method therefore fetches the handle through CheckMovieHandle and
// copes with a null player. playObjectMovie makes no handle; it hands its settings to the entity's
// movie component and leaves a callback reference in the player.
struct LuaMovieHandle {
    TMoviePlayer* player;
};

// Raises a Lua error unless argument 1 is a movie handle. The reference points into the userdata's
// own memory, which stays valid while the value is on the stack. The player in it can still be
// null.
LuaMovieHandle& CheckMovieHandle(lua_State* state) {
    return *static_cast<LuaMovieHandle*>(luaL_checkudata(state, 1, kLuaMovieClassName));
}

// A new player opened on the path with the game's settings; null without movie services.
TMoviePlayer* OpenScriptMovie(const char* path) {
    TMovieServices* services = TMovieServices::Get();
    TGameControl* control = GetPlayerGameControl();
    if (!services) return nullptr;
    // Ownership leaves the smart pointer here because the userdata is plain memory whose
    // destructor Lua would not run. LuaMovieFinish does the delete.
    TMoviePlayer* player = services->CreateMoviePlayer().release();
    // Without a game control the movie is opened without a game, and the empty reference means
    // that no object owns it.
    if (player)
        OpenGameMovie(*player, control ? &control->GetGame() : nullptr, Utf8CStringToWxString(path),
                      TQelObjRef());
    return player;
}

int LuaMovieOpen(lua_State* state) {
    const char* path = luaL_checkstring(state, 1);
    auto* handle = static_cast<LuaMovieHandle*>(lua_newuserdatauv(state, sizeof(LuaMovieHandle), 0));
    // Lua does not initialise the block. The pointer must be null before the metatable is set,
    // because from then on the collector may run LuaMovieFinish on it, even if a later step
    // raises.
    handle->player = nullptr;
    luaL_setmetatable(state, kLuaMovieClassName);
    // Level 1 starts the trace at the caller of movieOpen. It is taken before the player exists,
    // so that running out of memory here cannot leak one.
    luaL_traceback(state, state, nullptr, 1);
    handle->player = OpenScriptMovie(path);
    if (handle->player) handle->player->SetOpenTraceback(Utf8CStringToWxString(lua_tostring(state, -1)));
    lua_pop(state, 1);
    // The handle is returned even when no player could be made; its methods then do nothing or
    // return nothing.
    return 1;
}

// playObjectMovie(obj, path, blend, scale, offset, loop [, callback])
int LuaPlayObjectMovie(lua_State* state) {
    TQuelvarineObject* object = TestLuaObject(state, 1);
    // A value that is no object at all raises, while an object value whose object is null passes
    // here and ends quietly further down.
    if (!IsLuaObject(state, 1)) return luaL_typeerror(state, 1, "object");
    const char* path = luaL_checkstring(state, 2);
    const bool blend = lua_toboolean(state, 3);
    const float scale = float(luaL_optnumber(state, 4, 1.0));
    int32_t x = 0, y = 0;
    // The offset is optional and so is each field: a missing x or y is nil, which reads as 0. With
    // both fields pushed, x is at -2 and y at -1.
    if (lua_istable(state, 5)) {
        lua_getfield(state, 5, "x");
        lua_getfield(state, 5, "y");
        x = CheckLuaInt32(state, 5, lua_tonumber(state, -2));
        y = CheckLuaInt32(state, 5, lua_tonumber(state, -1));
        lua_pop(state, 2);
    }
    const bool loop = lua_toboolean(state, 6);
    const bool callback = lua_isfunction(state, 7);
    TGameControl* control = GetPlayerGameControl();
    // All arguments that can raise have been checked by now; from here on an unusable call, such
    // as one with an empty path, simply does nothing.
    if (!object || !control || !*path) return 0;
    int32_t entity;
    TMoviePlayer* player = nullptr;
    {
        // The block ends the lifetime of the reference and the settings before luaL_ref below,
        // which can raise and would skip their destructors.
        const TQelObjRef owner(object);
        if (owner.GetId().table != TableId::Objects) return 0;
        entity = control->FindEntityOfObject(owner);
        if (entity < 0) return 0;
        TMovieSettings settings;
        settings.file = Utf8CStringToWxString(path);
        settings.offset = wxPoint(x, y);
        settings.scale = scale;
        settings.additive = blend;
        settings.loop = loop;
        // The movie it replaces is closed, its callback released.
        player = AttachObjectMovie(uint32_t(entity), owner, settings);
    }
    // A reference is taken only when there is a player to hold it; otherwise the function would
    // stay in the registry for good.
    if (player && callback) {
        lua_pushvalue(state, 7);
        player->luaCallback = luaL_ref(state, LUA_REGISTRYINDEX);
    }
    return 0;
}

// Returns an array counted from 1 with a table per player in the shared list, whoever opened it.
// Without players the array is empty, not nil.
int LuaOpenedVideos(lua_State* state) {
    lua_newtable(state);
    lua_Integer index = 0;
    for (const MoviePlayer* player : MoviePlayer::Players()) {
        lua_newtable(state);
        const std::string video = player->moviePath.ToUtf8(), file = player->openPath.ToUtf8(),
                          callstack = player->openTraceback.ToUtf8();
        lua_pushlstring(state, video.data(), video.size());
        lua_setfield(state, -2, "video");
        lua_pushlstring(state, file.data(), file.size());
        lua_setfield(state, -2, "file");
        lua_pushlstring(state, callstack.data(), callstack.size());
        lua_setfield(state, -2, "callstack");
        lua_rawseti(state, -2, ++index);
    }
    return 1;
}

// An omitted width or height is passed on as -1. The result is a boolean from the player, or
// nothing once the handle is finished.
int LuaMovieDraw(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    const float x = float(luaL_optnumber(state, 2, 0)), y = float(luaL_optnumber(state, 3, 0));
    const float w = float(luaL_optnumber(state, 4, -1)), h = float(luaL_optnumber(state, 5, -1));
    if (!handle.player) return 0;
    lua_pushboolean(state, handle.player->StartPlayback(x, y, w, h));
    return 1;
}

// Serves both finish() and __gc. Clearing the pointer is what lets the collector run it again
// after an explicit finish without a second delete.
int LuaMovieFinish(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player) return 0;
    handle.player->Close();
    delete handle.player;
    handle.player = nullptr;
    return 0;
}

// The time is required and is checked even on a finished handle, where the seek itself is skipped.
int LuaMovieSeek(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    const float seconds = float(luaL_checknumber(state, 2));
    if (handle.player) handle.player->Seek(seconds);
    return 0;
}

int LuaMovieGetDuration(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player) return 0;
    lua_pushnumber(state, handle.player->GetDuration());
    return 1;
}

int LuaMovieGetTime(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player) return 0;
    lua_pushnumber(state, handle.player->GetTime());
    return 1;
}

// Cutting the stack to the first argument returns the handle itself, so calls can be chained, as
// in m:pause():seek(3). A finished handle returns nothing, which breaks such a chain.
int LuaMoviePause(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player) return 0;
    handle.player->Pause();
    lua_settop(state, 1);
    return 1;
}

int LuaMovieResume(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player) return 0;
    handle.player->Resume();
    lua_settop(state, 1);
    return 1;
}

// Because __index is a function, method lookups pass through here too. They are tried first and
// before the null test, so that m:finish() can still be called on a finished handle. Other
// metatable entries, such as the __name string, are not functions and fall through to the
// properties.
int LuaMovieIndex(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    luaL_getmetatable(state, kLuaMovieClassName);
    lua_pushvalue(state, 2);
    if (lua_rawget(state, -2) == LUA_TFUNCTION) return 1;
    if (!handle.player) return 0;
    if (std::strcmp(key, "width") == 0)
        lua_pushnumber(state, handle.player->GetWidth());
    else if (std::strcmp(key, "height") == 0)
        lua_pushnumber(state, handle.player->GetHeight());
    else
        lua_pushnil(state);
    return 1;
}

// Unknown keys and values of the wrong type are ignored without an error: loop = 1 changes
// nothing, since only a boolean is taken.
int LuaMovieNewIndex(lua_State* state) {
    LuaMovieHandle& handle = CheckMovieHandle(state);
    if (!handle.player || lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    if (std::strcmp(key, "loop") == 0 && lua_isboolean(state, 3)) {
        handle.player->SetLoop(lua_toboolean(state, 3));
    } else if (std::strcmp(key, "blend") == 0 && lua_type(state, 3) == LUA_TNUMBER) {
        handle.player->SetBlendMode(CheckLuaInt32(state, 3, lua_tonumber(state, 3)));
    } else if (std::strcmp(key, "color") == 0 && lua_istable(state, 3)) {
        uint8_t rgba[4];
        for (int i = 0; i < 4; ++i) {
            lua_rawgeti(state, 3, i + 1);
            // Only the low 8 bits are kept, so 300 becomes 44 and -1 becomes 255. A number with a
            // fraction, such as 0.5, has no integer form and reads as 0. With {255, 0, 0} the
            // fourth byte is 0.
            rgba[i] = uint8_t(lua_tointeger(state, -1)); // an absent entry reads as 0
            lua_pop(state, 1);
        }
        handle.player->SetColor(rgba);
    }
    return 0;
}

} // namespace

void RegisterLuaMovieFunctions(lua_State* state, const char* graphicsClassName) {
    luaL_newmetatable(state, kLuaMovieClassName);
    const luaL_Reg methods[] = {{"draw", LuaMovieDraw},
                                {"finish", LuaMovieFinish},
                                {"seek", LuaMovieSeek},
                                {"getDuration", LuaMovieGetDuration},
                                {"getTime", LuaMovieGetTime},
                                {"pause", LuaMoviePause},
                                {"resume", LuaMovieResume},
                                {"__index", LuaMovieIndex},
                                {"__newindex", LuaMovieNewIndex},
                                {"__gc", LuaMovieFinish},
                                {nullptr, nullptr}};
    // __gc has to be in the metatable before the first handle gets it, because Lua marks an object
    // for finalisation when the metatable is set.
    luaL_setfuncs(state, methods, 0);
    lua_pop(state, 1);
    // The graphics class must already be registered under this name; otherwise nil is pushed and
    // there is no table to fill.
    luaL_getmetatable(state, graphicsClassName);
    const luaL_Reg functions[] = {{"movieOpen", LuaMovieOpen},
                                  {"playObjectMovie", LuaPlayObjectMovie},
                                  {"openedVideos", LuaOpenedVideos},
                                  {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}
