// The mixer registry: mixer and effect nodes that voices and mixers refer to by project
// object, built once per object in the player and rebuilt at every lookup in the editor.
#pragma once

#include "data/model/TQelObjRef.h"

namespace soundengine {

class AudioMixer;

// The node of the audio-bus object; null when it cannot be built.
AudioMixer* GetMixer(const TQelObjRef& object);
// Visits every node (the effect-slot collection marks deleted slots in them).
void ForEachRegisteredMixer(void (*visit)(AudioMixer&, void*), void* context);
// Deletes every node (tests and shutdown).
void ClearMixerRegistry();

} // namespace soundengine
