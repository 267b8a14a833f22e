// Equalizer processing.
#include "audio/al/ALequalizerState.h"

#include <algorithm>
#include <cmath>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Runs each mono sample through four filters in series: a low shelf, two peaking bands and a high
// shelf. Configure computes their coefficients from the slot, and Render keeps their memory
// running across blocks, so the 256-sample split leaves no seam.
void ALequalizerState::Configure(const EffectSlot& slot) {
    const ALequalizerProps& p = slot.parameters.equalizer;
    // The shelves take the square root of the gain, so 4 is passed as 2, while the peaking bands
    // take theirs unchanged.
    float gain = std::sqrt(p.lowGain);
    BiquadFilter::Setup(filters[0], BIQUAD_LOW_SHELF, gain, p.lowCutoff / kLayerRate, ReciprocalQFromSlope(gain, 0.75f));
    float f0 = p.mid1Center / kLayerRate;
    BiquadFilter::Setup(filters[1], BIQUAD_PEAKING, p.mid1Gain, f0, ReciprocalQFromBandwidth(f0, p.mid1Width));
    f0 = p.mid2Center / kLayerRate;
    BiquadFilter::Setup(filters[2], BIQUAD_PEAKING, p.mid2Gain, f0, ReciprocalQFromBandwidth(f0, p.mid2Width));
    gain = std::sqrt(p.highGain);
    BiquadFilter::Setup(filters[3], BIQUAD_HIGH_SHELF, gain, p.highCutoff / kLayerRate,
                        ReciprocalQFromSlope(gain, 0.75f));
    gains[0] = gains[1] = kCentreGain * slot.gain;
}

void ALequalizerState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    for (int32_t base = 0; base < frames; base += 256) {
        const int32_t n = std::min<int32_t>(256, frames - base);
        float run[256];
        for (int32_t i = 0; i < n; ++i) {
            float s = input[base + i];
            for (BiquadFilter& filter : filters) s = filter.ProcessSample(s);
            run[i] = s;
        }
        // gains has two entries, so the channel count is capped at 2; further channels stay as
        // they were.
        AddToChannels(run, n, gains, output + base * channels, std::min(channels, 2));
    }
}
