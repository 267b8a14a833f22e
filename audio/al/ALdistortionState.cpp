// Distortion processing.
#include "audio/al/ALdistortionState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Distorts a mono input at four times the layer rate through a low-pass, three passes of a wave
// shaper and a band-pass, then keeps one sample in four. Configure tunes both filters against the
// oversampled rate, so Render must run them on all four phases, including those whose output is
// dropped.
void ALdistortionState::Configure(const EffectSlot& slot) {
    const ALdistortionProps& p = slot.parameters.distortion;
    constexpr float oversampledRate = 4.0f * kLayerRate;
    attenuation = p.gain;
    // The cap keeps 1 - edge above zero; the coefficient peaks at 2 * 0.99 / 0.01 = 198.
    const float edge = std::min(0.99f, std::sin(p.edge * std::numbers::pi_v<float> / 2.0f));
    edgeCoefficient = 2.0f * edge / (1.0f - edge);

    float f0 = p.lowpassCutoff / oversampledRate;
    BiquadFilter::Setup(lowPass, BIQUAD_LOW_PASS, 1.0f, f0,
                        ReciprocalQFromBandwidth(f0, (p.lowpassCutoff / 2.0f) / (p.lowpassCutoff * 0.67f)));
    f0 = p.eqCenter / oversampledRate;
    BiquadFilter::Setup(bandPass, BIQUAD_BAND_PASS, 1.0f, f0,
                        ReciprocalQFromBandwidth(f0, p.eqBandwidth / (p.eqCenter * 0.67f)));
    gains[0] = gains[1] = kCentreGain * slot.gain;
}

void ALdistortionState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    const float k = edgeCoefficient;
    // Leaves 0, 1 and -1 in place and lifts what lies between: with k = 2, 0.5 becomes 1.5 / 2 =
    // 0.75.
    auto shape = [k](float s) { return (1.0f + k) * s / (1.0f + k * std::fabs(s)); };
    const float channelGains[2] = {gains[0] * attenuation, gains[1] * attenuation};
    for (int32_t base = 0; base < frames; base += 64) {
        const int32_t n = std::min<int32_t>(64, frames - base);
        float kept[64];
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t phase = 0; phase < 4; ++phase) {
                // Three of the four phases feed zeros, which cuts the level to a quarter; the
                // factor 4 restores it.
                float s = lowPass.ProcessSample(phase == 0 ? input[base + i] : 0.0f) * 4.0f;
                s = shape(s);
                s = -shape(s);
                s = shape(s);
                s = bandPass.ProcessSample(s);
                if (phase == 0) kept[i] = s;
            }
        }
        AddToChannels(kept, n, channelGains, output + base * channels, std::min(channels, 2));
    }
}
