// Autowah processing.
#include "audio/al/ALautowahState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Sweeps a resonant low-pass with the level of a mono input and adds the result to at most two
// output channels. Configure derives the per-sample rates and gains that Render reads. The
// envelope and the filter memory advance sample by sample and carry over between blocks and calls.
bool ALautowahState::Prepare() {
    sampleRate = kLayerRate;
    return true;
}

void ALautowahState::Configure(const EffectSlot& slot) {
    const ALautowahProps& p = slot.parameters.autowah;
    // Per-sample factor that multiplies the envelope by 100000 over attackTime seconds, the climb
    // from the 0.00001 floor to 1; releaseRate undoes the same ratio.
    attackRate = std::pow(100000.0f, 1.0f / (kLayerRate * p.attackTime));
    releaseRate = std::pow(0.00001f, 1.0f / (kLayerRate * p.releaseTime));
    peakGain = p.peakGain;
    resonance = p.resonance;
    gains[0] = gains[1] = kCentreGain * slot.gain;
}

void ALautowahState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    for (int32_t base = 0; base < frames; base += 256) {
        const int32_t n = std::min<int32_t>(256, frames - base);
        float run[256];
        for (int32_t i = 0; i < n; ++i) {
            const float x = input[base + i];
            const float a = std::fabs(x);
            if (envelope < a)
                envelope = std::min(a, envelope * attackRate);
            else if (envelope > a)
                envelope = std::max(a, envelope * releaseRate);
            // The envelope moves by multiplication, so from zero it could never rise again.
            envelope = std::max(envelope, 0.00001f);
            // With peakGain 1, an envelope of 0.5 gives 20 + 19980 * 0.5 = 10010 Hz; levels above
            // peakGain stay at 20000.
            const float cutoff = 20.0f + (20000.0f - 20.0f) * std::min(envelope / peakGain, 1.0f);
            const float w0 = 2.0f * std::numbers::pi_v<float> * cutoff / kLayerRate;
            const float alpha = std::sin(w0) / (2.0f * resonance * 0.1f);
            const float c = std::cos(w0);
            const float a0 = 1.0f + alpha;
            filter.b0 = filter.b2 = (1.0f - c) / 2.0f / a0;
            filter.b1 = (1.0f - c) / a0;
            filter.a1 = -2.0f * c / a0;
            filter.a2 = (1.0f - alpha) / a0;
            run[i] = filter.ProcessSample(x);
        }
        AddToChannels(run, n, gains, output + base * channels, std::min(channels, 2));
    }
}
