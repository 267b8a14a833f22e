// Four-band equalizer: low shelf, two peaking bands, high shelf in series.
#pragma once

#include "audio/al/ALeffectState.h"
#include "audio/al/BiquadFilter.h"

class ALequalizerState : public ALeffectState {
public:
    bool Prepare() override { return true; }
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    float gains[2] = {};
    BiquadFilter filters[4];
};
