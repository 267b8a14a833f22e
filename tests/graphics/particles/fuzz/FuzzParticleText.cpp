// Fuzz step of the particle readers: the text is evaluated in a state without libraries under a
// step and memory limit; its table is read as a whole system, which then runs a few frames, and
// entry by entry as the field assignments of a script hand settings over.
#include "tests/graphics/particles/fuzz/FuzzParticleText.h"

#include <lua.hpp>

#include <memory>
#include <string>

#include "files/LuaMemoryCap.h"
#include "graphics/particles/Emitter.h"
#include "graphics/particles/ParticleSettingReader.h"
#include "graphics/particles/ParticleTableReader.h"
#include "graphics/particles/TParticles.h"
#include "platform/MessageLog.h"

namespace {

void StopLongRun(lua_State* state, lua_Debug*) {
    luaL_error(state, "particle text runs too long");
}

// Every string key of the table at the top, applied to a system of its own.
void ApplyEachSetting(lua_State* state) {
    TParticles system;
    system.emitter = std::make_unique<Emitter>();
    const int table = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING)
            ApplyParticleSetting(state, system, lua_tostring(state, -2), lua_gettop(state));
        lua_pop(state, 1);
    }
}

} // namespace

void FuzzParticleText(const uint8_t* data, size_t size) {
    static const bool quiet = (SetLogLevel(-1), true);
    (void)quiet;
    const std::string chunk = "return " + std::string(reinterpret_cast<const char*>(data), size);
    LuaMemoryCap cap{size_t(32) << 20};
    lua_State* state = NewCappedLuaState(cap);
    if (!state) return;
    bool evaluated = luaL_loadbufferx(state, chunk.data(), chunk.size(), "=particles", "t") == LUA_OK;
    if (evaluated) {
        lua_sethook(state, StopLongRun, LUA_MASKCOUNT, 100000);
        evaluated = lua_pcall(state, 0, 1, 0) == LUA_OK;
        lua_sethook(state, nullptr, 0, 0);
    }
    if (evaluated && lua_istable(state, -1)) {
        if (std::unique_ptr<TParticles> system = CreateParticleSystem(state, -1))
            for (int frame = 0; frame < 3; ++frame)
                system->Update();
        ApplyEachSetting(state);
    }
    lua_close(state);
}
