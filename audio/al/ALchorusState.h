// Chorus and flanger: two modulated delay lines with feedback, one per output channel.
#pragma once

#include <vector>

#include "audio/al/ALeffectState.h"

class ALchorusState : public ALeffectState {
public:
    // maxDelay: the largest delay parameter of the kind, in seconds.
    explicit ALchorusState(float maxDelay = 0.016f) : maxDelay_(maxDelay) {}
    bool Prepare() override;
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    std::vector<float> lines[2];
    uint32_t mask = 0;
    uint32_t offset = 0;
    int32_t lfoRange = 1;
    float lfoScale = 0;
    int32_t phaseOffset = 0;
    float gains[2][2] = {}; // [line][channel]
    int32_t waveform = 1;
    int32_t delay = 0;
    float depth = 0;
    float feedback = 0;

private:
    int32_t Modulation(uint32_t position, float depthSamples) const;

    float maxDelay_;
};

class ALflangerState : public ALchorusState {
public:
    ALflangerState() : ALchorusState(0.004f) {}
};
