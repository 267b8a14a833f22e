// Effect parameters by number, applied again to the effect a preview plays through.
#include "editor/audio/EffectParameters.h"

#include "audio/bus/AudioEffect.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "platform/TMutex.h"

using namespace soundengine;

namespace {

// Keeps an effect's parameters as a list of number and value pairs searched from the front. Both
// setters end in one loop, and every change to the list is followed by the reapply step, which
// acts only while a preview voice exists.
void ReapplyWhilePreviewing(AudioEffect& effect) {
    TMutexLock lock(ContainerVoicesLock());
    if (!ContainerVoices().empty()) ApplyEffectParameters(effect);
}

} // namespace

float GetEffectParameter(AudioEffect* effect, int32_t number, float defaultValue) {
    if (!effect) return defaultValue;
    for (const auto& [key, value] : effect->parameters)
        if (key == number) return value;
    effect->parameters.emplace_back(number, defaultValue);
    ReapplyWhilePreviewing(*effect);
    return defaultValue;
}

void SetEffectParameters(AudioEffect* effect, const std::vector<std::pair<int32_t, float>>& values) {
    if (!effect) return;
    for (const auto& [number, value] : values) {
        bool found = false;
        // No break after a match: with 14 stored twice, reading returns the first pair, so writing
        // must reach that one and leaves no differing copy behind.
        for (auto& [key, stored] : effect->parameters)
            if (key == number) {
                stored = value;
                found = true;
            }
        // A number repeated in the input finds the pair added here on its next turn, so the last
        // value wins.
        if (!found) effect->parameters.emplace_back(number, value);
    }
    ReapplyWhilePreviewing(*effect);
}

void SetEffectParameter(AudioEffect* effect, int32_t number, float value) {
    SetEffectParameters(effect, {{number, value}});
}
