// Scratch buffers and linear resampling.
#include "audio/bus/MixScratch.h"

namespace soundengine {

// Gives each thread its own scratch buffers and resamples a channel by linear interpolation.
MixScratch& MixScratch::ForThisThread() {
    static thread_local MixScratch scratch{};
    return scratch;
}

float* ResampleLinear(const float* in, int32_t fraction, uint32_t step, float* out, int32_t frames) {
    uint32_t f = static_cast<uint32_t>(fraction);
    uint32_t p = 0;
    for (int32_t i = 0; i < frames; ++i) {
        // Reads one sample past p, so the input must extend that far.
        out[i] = in[p] + (in[p + 1] - in[p]) * static_cast<float>(f) / 4096.0f;
        f += step;
        // A step of 6144 is 1.5 frames: p goes 0, 1, 3 while f goes 0, 2048, 0.
        p += f >> 12;
        f &= 4095;
    }
    return out;
}

} // namespace soundengine
