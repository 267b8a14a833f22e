// Ring modulator processing.
#include "audio/al/ALmodulatorState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

namespace {
// Multiplies the high-passed input by a carrier between 0 and 1 and adds the product to the
// output. Configure turns the slot's parameters into a phase step, filter coefficients and gains;
// Render advances the phase by that step per frame. Phase and filter history live in the state, so
// the wave runs on unbroken across calls.
constexpr uint32_t kPhaseMask = (1u << 24) - 1;
constexpr float kPhaseScale = 1.0f / (1u << 24);
} // namespace

void ALmodulatorState::Configure(const EffectSlot& slot) {
    const ALmodulatorProps& p = slot.parameters.modulator;
    if (p.waveform >= 0 && p.waveform <= 2) waveform = p.waveform;
    // A cycle is 2^24 phase units: 440 Hz gives 440 * 16777216 / 48000, or 153791 per frame. A
    // result of 0 becomes 1 so that the phase keeps moving.
    const int32_t rounded = RoundToInt(p.frequency * static_cast<float>(1u << 24) / kLayerRate);
    step = rounded == 0 ? 1u : static_cast<uint32_t>(rounded);
    const float c = std::cos(2.0f * std::numbers::pi_v<float> * p.highPassCutoff / kLayerRate);
    const float a = (2.0f - c) - std::sqrt((2.0f - c) * (2.0f - c) - 1.0f);
    highPass.b0 = a;
    highPass.b1 = -a;
    highPass.a1 = -a;
    highPass.b2 = highPass.a2 = 0;
    gains[0] = gains[1] = kCentreGain * slot.gain;
}

void ALmodulatorState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    for (int32_t base = 0; base < frames; base += 256) {
        const int32_t n = std::min<int32_t>(256, frames - base);
        float run[256];
        for (int32_t i = 0; i < n; ++i) {
            const float s = highPass.ProcessSample(input[base + i]);
            index = (index + step) & kPhaseMask;
            float carrier;
            switch (waveform) {
            case 0:
                carrier = std::sin(index * 2.0f * std::numbers::pi_v<float> * kPhaseScale - std::numbers::pi_v<float>) *
                              0.5f +
                          0.5f;
                break;
            case 1: carrier = index * kPhaseScale; break;
            // The phase's top bit: 0 in the first half cycle, 1 in the second.
            default: carrier = static_cast<float>(index >> 23); break;
            }
            run[i] = s * carrier;
        }
        AddToChannels(run, n, gains, output + base * channels, std::min(channels, 2));
    }
}
