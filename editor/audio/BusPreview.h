// Auditioning the selected bus: the voice is built from the container runtime (or, with a
// mixer bus or effect selected, from the last container) and routed through the mixer
// runtime; it lives in the sound system's container voice list, which owns it, so stopping,
// reselecting and closing the page free it under that list's lock.
#pragma once

#include <cstdint>

struct AudioBusPageState;

namespace soundengine {
class AudioVoice;
}

// Deletes every voice of the container list and the retired list, in the engine's lock order.
void StopAllPreviews();
// Stops every preview, then starts one at the position (milliseconds); none when nothing
// can be played.
soundengine::AudioVoice* StartBusPreview(const AudioBusPageState& state, int32_t positionMs);
// True while the voice is still in the container voice list; run under its lock.
bool IsPreviewPlaying(const soundengine::AudioVoice* voice);
