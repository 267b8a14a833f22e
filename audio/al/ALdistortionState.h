// Distortion: four times oversampled low-pass, wave shaper and band-pass.
#pragma once

#include "audio/al/ALeffectState.h"
#include "audio/al/BiquadFilter.h"

// Configure sets the filters, attenuation and shaper coefficient that Render reads; the filters
// keep their memory between calls, and Prepare has no delay line to allocate.
class ALdistortionState : public ALeffectState {
public:
    bool Prepare() override { return true; }
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    float gains[2] = {};
    BiquadFilter lowPass;
    BiquadFilter bandPass;
    float attenuation = 0;
    float edgeCoefficient = 0;
};
