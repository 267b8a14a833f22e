// Compressor processing.
#include "audio/al/ALcompressorState.h"

#include <algorithm>
#include <cmath>

#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

// Follows the input level with an envelope that moves in fixed steps, and divides each sample by
// it. The envelope carries over between Render calls. With the effect switched off it glides back
// to 1 rather than jumping, which avoids a sudden change of gain.
bool ALcompressorState::Prepare() {
    attackRate = 1.0f / (0.2f * kLayerRate);
    releaseRate = 1.0f / (0.4f * kLayerRate);
    return true;
}

void ALcompressorState::Configure(const EffectSlot& slot) {
    onOff = slot.parameters.compressor.onOff;
    gains[0] = gains[1] = kCentreGain * slot.gain;
}

void ALcompressorState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    for (int32_t base = 0; base < frames; base += 256) {
        const int32_t n = std::min<int32_t>(256, frames - base);
        float run[256];
        for (int32_t i = 0; i < n; ++i) {
            const float x = input[base + i];
            const float target = onOff ? std::fabs(x) : 1.0f;
            if (envelope < target)
                envelope = std::min(target, envelope + attackRate);
            else if (envelope > target)
                envelope = std::max(target, envelope - releaseRate);
            // The clamp holds the gain between 0.5 and 2: a sample of 0.1 with the envelope at 0.2
            // gives 0.1 / 0.5 = 0.2.
            run[i] = x / std::clamp(envelope, 0.5f, 2.0f);
        }
        AddToChannels(run, n, gains, output + base * channels, std::min(channels, 2));
    }
}
