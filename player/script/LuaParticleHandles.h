// LuaParticleHandles: graphics.getParticles, the Lua handle of a scene object's particle
// system in the scene shown now; one handle per entity, kept in the Lua registry.
#pragma once

#include <cstdint>

struct lua_State;

// The registry reference of the handle made for an entity's particle component.
struct RParticlesLuaIndex {
    int32_t reference = -1;
};

int LuaGetParticles(lua_State* state);
