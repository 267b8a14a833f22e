// Scratch buffers of the source and generator buses, and their linear resampler.
#pragma once

#include <cstdint>

namespace soundengine {

struct MixScratch {
    static constexpr int32_t kFloats = 2076;
    float source[kFloats];
    float channel[kFloats];
    float resampled[kFloats];
    int16_t decoded[kFloats];

    // The calling thread's buffers: renders on the audio and the main thread never share.
    static MixScratch& ForThisThread();
};

// One channel: out[i] = in[p] + (in[p+1] - in[p]) * f / 4096, then f advances by step
// (12 fractional bits) and p by its whole frames.
float* ResampleLinear(const float* in, int32_t fraction, uint32_t step, float* out, int32_t frames);

} // namespace soundengine
