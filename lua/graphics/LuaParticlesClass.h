// LuaParticlesClass: script particle systems as Lua userdata of the class
// "Quelvarine.TParticles", built by particleSystem:new(options) and driven by the script.
#pragma once

struct lua_State;

inline constexpr char kLuaParticlesClassName[] = "Quelvarine.TParticles";

class TScriptParticleSystem;

// Creates the class metatable and the global particleSystem.
void RegisterLuaParticlesClass(lua_State* state);
// Pushes a new handle that owns the system from now on.
void PushLuaParticleSystem(lua_State* state, TScriptParticleSystem* system);
// The system of a handle at the index; null for any other value and for a collected handle.
TScriptParticleSystem* TestLuaParticleSystem(lua_State* state, int index);
