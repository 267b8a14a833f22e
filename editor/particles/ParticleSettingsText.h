// ParticleSettingsText: the settings text of a particle container as the particle editor writes
// it (the system's own serialisation), its two default templates, and the emitter kinds by the
// index of the editor's kind chooser.
#pragma once

#include <cstdint>
#include <string>

class Emitter;
class TParticles;

// The table stored into a container that has no settings yet.
extern const char kParticleContainerTemplate[];
// The table of the system that a new view shows before any container is chosen.
extern const char kParticleViewTemplate[];
// The container template with its emitter at (x, y) instead of the template's {940,540}, a
// point that lies outside a scene smaller than 940 by 540.
std::string ParticleContainerTemplateAt(int32_t x, int32_t y);

// "point", "line", "square", "box", "circle", "image" for 0 to 5; empty outside.
const char* EmitterKindName(int32_t index);
// The chooser index of the emitter's kind; 0 (point) for none or another kind.
int32_t EmitterKindIndex(const Emitter* emitter);

// The system's text after turning every backslash of its picture paths into a forward slash
// (in the live system too); the paths are then escaped inside their Lua strings, so that any
// file name reads back as it is.
std::string ParticleSettingsText(TParticles& system);
// Puts the kind of the index in place of the first emitterType="..." value; false, and the text
// unchanged, when the key or its closing quote is missing.
bool ReplaceEmitterKind(std::string& text, int32_t index);
