/*
 * Wraps a settings text in a Lua snippet and runs it in the editor's Lua state. The main path
 * leaves the system with its Lua handle, kept in a global, and passes the raw pointer out through
 * setSystem; the sub path returns the handle and takes the system out of it. RegisterSetSystem has
 * to run on that state first, or the main snippet fails at its setSystem call.
 */
#include "editor/particles/ParticleSystemSnippets.h"

#include <lua.hpp>

#include "editor/objects/CommandStringBuilders.h"
#include "graphics/particles/TParticles.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/graphics/LuaParticlesClass.h"
#include "player/script/TPlayerParticleSystem.h"

namespace {

// Borrowed: the Lua handle owns the system, so this pointer lasts only as long as the handle holds
// it.
TParticles* currentSystem = nullptr;

TParticles* ParticlesOf(lua_State* state, int index) {
    auto* system = dynamic_cast<TPlayerParticleSystem*>(TestLuaParticleSystem(state, index));
    return system ? system->GetParticles() : nullptr;
}

int SetSystem(lua_State* state) {
    luaL_checkudata(state, 1, kLuaParticlesClassName);
    TParticles* particles = ParticlesOf(state, 1);
    luaL_argcheck(state, particles != nullptr, 1, "particle system expected");
    currentSystem = particles;
    return 0;
}

// particleSystem:new of the text read as a table in an empty environment.
std::string NewSystemExpression(const std::string& settingsText) {
    // For the text {a=1} the loaded chunk is "return {a=1}"; mode 't' refuses precompiled chunks,
    // and assert turns a syntax error into a raised one.
    return "particleSystem:new(assert(load('return ' .. " +
           LuaLongString(Utf8CStringToWxString(settingsText.c_str())).ToUtf8() + ", '=particles', 't', {}))())";
}

} // namespace

void RegisterSetSystem(lua_State* state) { lua_register(state, "setSystem", SetSystem); }

TParticles* CurrentParticleSystem() { return currentSystem; }

bool EvaluateMainParticleSystem(uint32_t viewNumber, const std::string& settingsText) {
    // setSystem raises before the global is replaced, so a failure keeps the previous system alive.
    const std::string global = "particle" + std::to_string(viewNumber);
    const std::string code = "local system = " + NewSystemExpression(settingsText) + "\nsetSystem(system)\n" +
                             global + " = system";
    lua_State* state = GetLuaState();
    if (!state) return false;
    const int top = lua_gettop(state);
    const bool ran = RunLuaString(code);
    lua_settop(state, top);
    return ran;
}

std::unique_ptr<TParticles> EvaluateSubParticleSystem(const std::string& settingsText) {
    lua_State* state = GetLuaState();
    if (!state) return nullptr;
    // Results land above this mark, so the snippet's handle is at top + 1.
    const int top = lua_gettop(state);
    std::unique_ptr<TParticles> particles;
    if (RunLuaString("return " + NewSystemExpression(settingsText)) && lua_gettop(state) > top)
        if (auto* system = dynamic_cast<TPlayerParticleSystem*>(TestLuaParticleSystem(state, top + 1)))
            particles = system->TakeParticles();
    lua_settop(state, top);
    return particles;
}
