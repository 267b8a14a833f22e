// The running game's movie services.
#include "player/game/TPlayerMovieServices.h"

#include <lua.hpp>

#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "player/game/TObjectMoviePlayer.h"
#include "player/script/OrvexFunctionCalls.h"
#include "runtime/control/TGameControl.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"

// Creates movie players bound to the game's renderer, sound and fonts, and runs or releases movie
// callbacks, with separate paths for script objects and Lua references.
std::unique_ptr<TMoviePlayer> TPlayerMovieServices::CreateMoviePlayer() {
    return std::make_unique<TObjectMoviePlayer>(renderer, sound, &control.GetFontManager());
}

bool TPlayerMovieServices::AreVideosEnabled() {
    return control.AreVideosEnabled();
}

void TPlayerMovieServices::CallScriptCallback(void* callback) {
    CallOrvexFunction(callback);
}

void TPlayerMovieServices::CallLuaReference(int32_t reference) {
    // Without a Lua state the call is dropped.
    if (GetLuaState()) RunLuaReference(reference, 0);
}

void TPlayerMovieServices::ReleaseScriptCallback(void* callback) {
    ReleaseScriptObject(callback);
}

void TPlayerMovieServices::ReleaseLuaReference(int32_t reference) {
    // Lua may hand the freed number out again, so the reference must not be called afterwards.
    if (lua_State* state = GetLuaState()) luaL_unref(state, LUA_REGISTRYINDEX, reference);
}
