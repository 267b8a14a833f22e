// MixBus: plays all its children at once, weighted by blend tracks that follow game values.
#pragma once

#include "audio/bus/AudioBus.h"

namespace soundengine {

class MixBus : public AudioBus {
public:
    MixBus() : AudioBus(kMixBus) {}

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override;
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;

    // Sets the children's effective gains from the blend tracks' last values.
    void ApplyBlendTracks();

    std::vector<Automation> automations;
    std::vector<BlendTrack> blendTracks;
    float work[2048];
};

// Balance law of a child's pan: left clamp(1 - p, 0, 1), right clamp(1 + p, 0, 1).
float PanFactor(float pan, int32_t value);

} // namespace soundengine
