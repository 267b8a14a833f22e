// Echo processing.
#include "audio/al/ALechoState.h"

#include <algorithm>
#include <cmath>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Builds an echo from one delay line: two taps are mixed to two channels with mirrored gains, and
// the farther tap is fed back together with the input through a high shelf. Prepare must size the
// line before Render, which otherwise adds nothing.
bool ALechoState::Prepare() {
    // Room for the longest delay and lrDelay together plus the extra sample in tap1, rounded up so
    // that a mask can wrap the offset.
    const uint32_t length =
        NextPowerOfTwo(static_cast<uint32_t>(RoundToInt(0.207f * kLayerRate) + RoundToInt(0.404f * kLayerRate) + 2));
    line.assign(length, 0.0f);
    mask = length - 1;
    return true;
}

void ALechoState::Configure(const EffectSlot& slot) {
    const ALechoProps& p = slot.parameters.echo;
    // The added 1 keeps the tap at least one sample back, because Render reads the taps before it
    // writes the slot at offset.
    tap1 = static_cast<uint32_t>(RoundToInt(p.delay * kLayerRate) + 1);
    tap2 = tap1 + static_cast<uint32_t>(RoundToInt(p.lrDelay * kLayerRate));
    feedback = p.feedback;
    const float dampingGain = std::max(1.0f - p.damping, 0.01f);
    BiquadFilter::Setup(filter, BIQUAD_HIGH_SHELF, dampingGain, 5000.0f / kLayerRate,
                        ReciprocalQFromSlope(dampingGain, 0.75f));
    const float s = p.spread;
    const float g = slot.gain;
    // At spread -1 the first tap goes wholly to channel 1 and the second to channel 0; at 0 both
    // are split evenly.
    gains[0][0] = (0.5f + 0.5f * s) * g;
    gains[0][1] = (0.5f - 0.5f * s) * g;
    gains[1][0] = (0.5f - 0.5f * s) * g;
    gains[1][1] = (0.5f + 0.5f * s) * g;
}

void ALechoState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    if (line.empty()) return;
    for (int32_t base = 0; base < frames; base += 128) {
        const int32_t n = std::min<int32_t>(128, frames - base);
        float taps[2][128];
        for (int32_t i = 0; i < n; ++i) {
            taps[0][i] = line[(offset - tap1) & mask];
            taps[1][i] = line[(offset - tap2) & mask];
            line[offset & mask] = filter.ProcessSample(taps[1][i] + input[base + i]) * feedback;
            ++offset;
        }
        for (int32_t t = 0; t < 2; ++t)
            AddToChannels(taps[t], n, gains[t], output + base * channels, std::min(channels, 2));
    }
}
