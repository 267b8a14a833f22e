// AudioEffect: a mixer node that carries one effect of the audio layer.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/bus/AudioMixer.h"

namespace soundengine {

class AudioEffect : public AudioMixer {
public:
    AudioEffect();
    ~AudioEffect() override;

    void SaveSettings(std::string& text, LinkedObjects& linked) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;

    // The first parameter of the key, or the fallback.
    double FindParameter(int32_t key, double fallback) const;

    int32_t slotHandle = -1;
    uint32_t effectHandle = 0;
    int32_t effectKind = 0;
    std::vector<std::pair<int32_t, float>> parameters;
};

} // namespace soundengine
