// Game values changed live in a running preview: the new value goes into the preview's own
// runtime buses and mixers, never into the project. Callers hold the container voice lock,
// under which the audio thread renders the preview.
#pragma once

#include <cstdint>
#include <vector>

class TQelObjRef;

namespace soundengine {
class AudioBus;
class AudioMixer;
} // namespace soundengine

// True when the link names the value object of the id.
bool FollowsValue(const TQelObjRef& source, int32_t valueId);
// Every blend control, automation, marker condition and switch of the bus and of the buses it
// plays that follows the value object of the id takes x; nothing for a null bus.
void ApplyLiveValue(soundengine::AudioBus* bus, int32_t valueId, float x);
// The previewed mixer bus or effect, then its parents up to the top one.
std::vector<soundengine::AudioMixer*> MixerPath(soundengine::AudioMixer* mixer);
// Every automation of the path that follows the value takes x; each mixer of the path then
// derives its levels again, the previewed one first.
void ApplyMixerValue(const std::vector<soundengine::AudioMixer*>& path, int32_t valueId, float x);
