// The reverb of both reverb kinds: early reflections, a decorrelated late network of four
// damped feedback lines, and for the extended kind input shelving, modulation, an echo
// line and panned early and late output.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/al/ALeffectState.h"
#include "audio/al/AudioLayer.h"
#include "audio/al/BiquadFilter.h"

class ALreverbState : public ALeffectState {
public:
    // A power-of-two line inside the state's one allocation, indexed with its mask.
    struct DelayLine {
        float* samples = nullptr;
        uint32_t mask = 0;
        float& At(uint32_t index) { return samples[index & mask]; }
    };

    bool Prepare() override;
    void Configure(const EffectSlot& slot) override;
    void Render(int32_t frames, const float* input, float* output, int32_t channels) override;

    bool extended = false;
    BiquadFilter hfShelf;
    BiquadFilter lfShelf;

    DelayLine modulationLine;
    uint32_t modulationIndex = 0;
    uint32_t modulationRange = 1;
    float modulationDepth = 0;
    float modulationCoefficient = 0;
    float smoothedDepth = 0;

    DelayLine mainDelay;
    uint32_t taps[2] = {};

    DelayLine earlyLines[4];
    uint32_t earlyOffsets[4] = {};
    float earlyCoefficients[4] = {};
    float earlyGain = 0;

    DelayLine decorrelator;
    uint32_t decorrelatorTaps[3] = {};

    DelayLine lateAllPassLines[4];
    uint32_t lateAllPassOffsets[4] = {};
    float lateAllPassCoefficients[4] = {};
    float lateAllPassFeed = 0;
    DelayLine lateLines[4];
    uint32_t lateOffsets[4] = {};
    float lateCoefficients[4] = {};
    float lateLowPassCoefficients[4] = {};
    float lateLowPassSamples[4] = {};
    float lateMixCoefficient = 0;
    float lateGain = 0;
    float lateDensityGain = 0;

    DelayLine echoLine;
    uint32_t echoOffset = 0;
    float echoCoefficient = 0;
    float echoDensityGain = 0;
    DelayLine echoAllPassLine;
    uint32_t echoAllPassOffset = 0;
    float echoAllPassFeed = 0;
    float echoAllPassCoefficient = 0;
    float echoLowPassCoefficient = 0;
    float echoLowPassSample = 0;
    float echoMixCoefficient = 0;

    uint32_t offset = 0;
    float earlyPan[4][2] = {};
    float latePan[4][2] = {};

private:
    void EarlyReflections(int32_t count, float (*out)[4]);
    void FeedDecorrelator(int32_t count);
    void LateReverb(int32_t count, float (*out)[4]);
    void Echo(int32_t count, float (*late)[4]);

    std::vector<float> allocation_;
    float early_[kBlockFrames][4] = {};
    float late_[kBlockFrames][4] = {};
};
