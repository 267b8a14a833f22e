// Reading the particle text format: a system's Lua table (the text evaluated by Lua) into a
// new particle system. Only raw table access is used, so no metamethod can raise through the
// reader; values of the wrong type are logged like unknown keys and left unused.
#pragma once

#include <memory>

#include "graphics/particles/TParticles.h"

struct lua_State;

// Null when the value at the index is no table. An unknown emitter type leaves the system
// without emitter. The warm-up steps are run before the system is returned.
std::unique_ptr<TParticles> CreateParticleSystem(lua_State* state, int index);
