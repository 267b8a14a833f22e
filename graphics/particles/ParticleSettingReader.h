// ParticleSettingReader: one (key, value) setting of a particle system from a script, as the
// particle class's constructor and field assignment hand them over. Nothing is raised into the
// script: unknown keys and values of the wrong type are logged or ignored.
#pragma once

struct lua_State;
class TParticles;

// The value is at the stack index; only raw table reads are made, so no metamethod runs.
void ApplyParticleSetting(lua_State* state, TParticles& system, const char* key, int index);
