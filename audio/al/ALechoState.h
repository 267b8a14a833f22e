// Echo: one delay line read at two taps, with damped feedback.
#pragma once

#include <vector>

#include "audio/al/ALeffectState.h"
#include "audio/al/BiquadFilter.h"

class ALechoState : public ALeffectState {
public:
    bool Prepare() override;
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    std::vector<float> line;
    uint32_t mask = 0;
    uint32_t tap1 = 0;
    uint32_t tap2 = 0;
    uint32_t offset = 0;
    float gains[2][2] = {}; // [tap][channel]
    float feedback = 0;
    BiquadFilter filter;
};
