// Autowah: a resonant low-pass whose cutoff follows the input's envelope.
#pragma once

#include "audio/al/ALeffectState.h"
#include "audio/al/BiquadFilter.h"

// Configure rewrites the rates, gains, resonance and peak gain, while the envelope and filter
// memory live on between Render calls.
class ALautowahState : public ALeffectState {
public:
    bool Prepare() override;
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    float gains[2] = {};
    float attackRate = 1.0f;
    float releaseRate = 1.0f;
    float resonance = 2.0f;
    float peakGain = 1.0f;
    // Starts at 1; neither Prepare nor Configure resets it.
    float envelope = 1.0f;
    float sampleRate = 0;
    BiquadFilter filter;
};
