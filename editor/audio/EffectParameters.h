// Reading and writing one parameter of an effect by its number. Both keep the effect that a
// preview is playing through in step: while any preview voice lives, the effect's parameters
// are applied again under the voice list's lock.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace soundengine {
class AudioEffect;
}

// The first value stored under the number; a missing number is added with the default, so
// the next save writes every parameter that was shown. No effect: the default.
float GetEffectParameter(soundengine::AudioEffect* effect, int32_t number, float defaultValue);
// Every pair with the number takes the value; without one, the pair is added. No effect:
// nothing.
void SetEffectParameter(soundengine::AudioEffect* effect, int32_t number, float value);
// As SetEffectParameter for each pair in order, the playing effect brought in step once.
void SetEffectParameters(soundengine::AudioEffect* effect, const std::vector<std::pair<int32_t, float>>& values);
