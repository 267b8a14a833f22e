// Ring modulator: the high-passed input times a carrier wave.
#pragma once

#include "audio/al/ALeffectState.h"
#include "audio/al/BiquadFilter.h"

class ALmodulatorState : public ALeffectState {
public:
    bool Prepare() override { return true; }
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    int32_t waveform = 0;
    uint32_t index = 0; // 24-bit phase
    uint32_t step = 1;
    float gains[2] = {};
    BiquadFilter highPass;
};
