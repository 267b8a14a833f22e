// Compressor: divides the input by its slowly following envelope.
#pragma once

#include "audio/al/ALeffectState.h"

class ALcompressorState : public ALeffectState {
public:
    bool Prepare() override;
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    float gains[2] = {};
    uint8_t onOff = 1;
    float attackRate = 0;
    float releaseRate = 0;
    float envelope = 1.0f;
};
