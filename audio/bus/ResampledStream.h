// ResampledStream: the reading state shared by the source and generator buses, and the
// chunked render that resamples their samples to 44.1 kHz by the bus's pitch, then filters
// and equalises them.
#pragma once

#include <cstdint>
#include <functional>

#include "audio/al/BiquadFilter.h"

namespace soundengine {

class AudioBus;

class ResampledStream {
public:
    // Fills count samples (interleaved by channel) and returns how many carried data.
    using Reader = std::function<int32_t(float* out, int32_t count)>;

    // Renders count values for the bus from a source of the given channel count (1 or 2)
    // and rate (the bus's sampleRate); monoOutput writes one value per frame of a mono source.
    int32_t Render(AudioBus& bus, float* output, int32_t count, int32_t channels, bool monoOutput,
                   const Reader& read);

    BiquadFilter lowPass[2], highPass[2];
    BiquadFilter equalizerBands[2][4];
    int32_t activeFilters = 0;
    float kept[4] = {0, 0, 0, 0};
    bool twoFramesKept = false;
    bool firstRead = true;

private:
    const float* FilterChannel(const AudioBus& bus, int32_t ch, float* resampled, float* spare, int32_t frames);
};

} // namespace soundengine
