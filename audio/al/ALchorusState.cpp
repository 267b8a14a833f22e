// Chorus and flanger processing.
#include "audio/al/ALchorusState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Feeds a mono input into two feedback delay lines whose read points are swept by a low-frequency
// wave. Prepare must size the lines before Render, which otherwise adds nothing; Configure turns
// the slot's parameters into sample counts and gains. One write offset serves both lines, runs on
// across calls and also drives the wave.
bool ALchorusState::Prepare() {
    // The swept delay reaches delay * (1 + 2 * depth), so three times the largest delay covers
    // depth 1. A power of two lets a mask wrap the offset.
    const uint32_t length = NextPowerOfTwo(static_cast<uint32_t>(RoundToInt(3.0f * maxDelay_ * kLayerRate)) + 1);
    for (std::vector<float>& line : lines) line.assign(length, 0.0f);
    mask = length - 1;
    return true;
}

void ALchorusState::Configure(const EffectSlot& slot) {
    const ALchorusProps& p = slot.parameters.chorus;
    if (p.waveform == 0 || p.waveform == 1) waveform = p.waveform;
    depth = p.depth;
    feedback = p.feedback;
    delay = RoundToInt(p.delay * kLayerRate);
    gains[0][0] = gains[1][1] = 1.0f * slot.gain;
    // 2^-25 is about 3e-8, below Render's 0.00001 threshold at a slot gain of 1, so each line then
    // reaches only its own channel.
    gains[0][1] = gains[1][0] = std::ldexp(1.0f, -25) * slot.gain;
    if (p.rate > 0.0f) {
        lfoRange = RoundToInt(kLayerRate / p.rate + 0.5f);
        lfoScale = waveform == 0 ? 2.0f * std::numbers::pi_v<float> / lfoRange : 4.0f / lfoRange;
        phaseOffset = RoundToInt(p.phase / 360.0f * lfoRange);
    } else {
        lfoRange = 1;
        lfoScale = 0;
        phaseOffset = 0;
    }
}

int32_t ALchorusState::Modulation(uint32_t position, float depthSamples) const {
    const float p = static_cast<float>(position % static_cast<uint32_t>(lfoRange));
    if (waveform == 0) return RoundToInt((std::sin(p * lfoScale) + 1.0f) * depthSamples);
    // Triangle: p * lfoScale runs from 0 towards 4, so the factor goes 0, 2, 0; a quarter into the
    // period it is 2 - |2 - 1| = 1.
    return RoundToInt((2.0f - std::fabs(2.0f - p * lfoScale)) * depthSamples);
}

void ALchorusState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    if (lines[0].empty()) return;
    const float depthSamples = static_cast<float>(delay) * depth;
    for (int32_t base = 0; base < frames; base += 128) {
        float left[128], right[128];
        const int32_t n = std::min<int32_t>(128, frames - base);
        for (int32_t i = 0; i < n; ++i) {
            const float x = input[base + i];
            // Unsigned wrap-around and the mask keep this valid while offset is smaller than the
            // delay: with mask 7, (3 - 5) & 7 is slot 6.
            const uint32_t leftRead = (offset - delay - Modulation(offset, depthSamples)) & mask;
            const uint32_t rightRead =
                (offset - delay - Modulation(offset + static_cast<uint32_t>(phaseOffset), depthSamples)) & mask;
            left[i] = lines[0][leftRead];
            right[i] = lines[1][rightRead];
            lines[0][offset & mask] = (left[i] + x) * feedback;
            lines[1][offset & mask] = (right[i] + x) * feedback;
            ++offset;
        }
        for (int32_t c = 0; c < channels && c < 2; ++c) {
            float* out = output + base * channels + c;
            if (std::fabs(gains[0][c]) > 0.00001f)
                for (int32_t i = 0; i < n; ++i) out[i * channels] += left[i] * gains[0][c];
            if (std::fabs(gains[1][c]) > 0.00001f)
                for (int32_t i = 0; i < n; ++i) out[i * channels] += right[i] * gains[1][c];
        }
    }
}
