// LuaParticlesClass: script particle systems as Lua userdata of the class
// "Quelvarine.TParticles", built by particleSystem:new(options) and driven by the script.
#pragma once

struct lua_State;

inline constexpr char kLuaParticlesClassName[] = "Quelvarine.TParticles";

// Creates the class metatable and the global particleSystem.
void RegisterLuaParticlesClass(lua_State* state);
