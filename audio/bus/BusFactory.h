// Building bus and mixer trees from the project's audio-bus objects and their settings
// text, and writing a bus back as settings text.
#pragma once

#include <memory>
#include <string>

#include "audio/bus/AudioBus.h"

namespace soundengine {

class AudioMixer;

// The bus named by the object's "type", settings loaded; null for an unknown type.
std::unique_ptr<AudioBus> CreateBus(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project);
// The bus of the stored text's first array element; null when it does not parse.
std::unique_ptr<AudioBus> CreateBusFromText(const std::string& stored, const LinkedObjects& linked,
                                            TQuelvarine* project);
// The bus of the object with its whole subtree. A child that builds nothing, or links back
// to one of its ancestors, keeps its position as an empty entry.
std::unique_ptr<AudioBus> BuildBusTree(const TQelObjRef& object);

// An AudioEffect for "type" "effect", else an AudioMixer; settings loaded.
std::unique_ptr<AudioMixer> CreateMixer(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project);
// The mixer or effect of the object with its child mixers; null when it does not parse.
std::unique_ptr<AudioMixer> BuildMixer(const TQelObjRef& object);

// The bus's stored settings text (quotes exchanged) and the objects it refers to.
void SettingsToText(const AudioBus& bus, std::string& text, LinkedObjects& linked);

// The text stored into an empty settings field of an object of the kind.
const char* DefaultBusText(int32_t kind);

} // namespace soundengine
