// The effect-slot registry: one slot of the audio layer per effect node, shared by every
// voice that sends into it. In the player an unused slot lives on for 2000 ms so that a
// sound started again soon reuses it; in the editor it goes at once.
#pragma once

#include <cstdint>
#include <functional>

namespace soundengine {

class AudioEffect;

// The node's slot handle, one use counted.
int32_t AcquireEffectSlot(AudioEffect& node);
void ReleaseEffectSlot(AudioEffect& node);
// Deletes slots idle for more than 2000 ms; once per frame from the sound update.
void CollectEffectSlots();
// Sets the effect type and every stored parameter on the node's effect object.
void ApplyEffectParameters(AudioEffect& node);

int32_t EffectSlotCount();
// The clock of release times (milliseconds); the platform ticks unless replaced.
void SetEffectSlotClock(std::function<uint64_t()> clock);

} // namespace soundengine
