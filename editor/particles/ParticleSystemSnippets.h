// ParticleSystemSnippets: the particle editor's Lua side. `setSystem` hands a new system from a
// snippet to the editor; the evaluation of a settings text reads it as a table constructor in an
// environment of its own (no globals reachable), so that a project's text cannot run code in
// the editor's state, and then builds the system with particleSystem:new.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct lua_State;
class TParticles;

// Registers the global setSystem(handle): one argument, a particle handle that still owns its
// system, which becomes the current system; anything else raises the argument error.
void RegisterSetSystem(lua_State* state);
// The system that the last setSystem call stored; null before.
TParticles* CurrentParticleSystem();

// Evaluates the text as the view's system: the global "particle<view>" holds it and it becomes
// the current system. False (logged by the runner, the previous global and system kept) when
// the text does not evaluate.
bool EvaluateMainParticleSystem(uint32_t viewNumber, const std::string& settingsText);
// A system owned by the caller from now on; null when the text does not evaluate.
std::unique_ptr<TParticles> EvaluateSubParticleSystem(const std::string& settingsText);
