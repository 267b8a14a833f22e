// Conversion of queued buffers into a source's ring.
#include "audio/al/AudioSource.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <cstring>

#include "audio/al/AudioBuffer.h"

// Widens a buffer's samples to float, brings them to the layer rate and appends them to the
// source's ring. The first usable buffer sets up the ring and, if its rate differs, a
// libswresample context; later buffers reuse both, and a new rate replaces just the context. That
// context lives as long as the source because it carries filter history from one buffer to the
// next.
AudioSource::~AudioSource() {
    swr_free(&resampler);
}

bool AudioSource::MakeResampler(int32_t inputRate) {
    // swr_free also nulls the pointer, so the call below allocates a new context instead of
    // reconfiguring the old one.
    swr_free(&resampler);
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    const bool made = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, kLayerRate, &layout,
                                          AV_SAMPLE_FMT_FLT, inputRate, 0, nullptr) == 0 &&
                      swr_init(resampler) == 0;
    // A failed set-up leaves the pointer null, which ConvertIntoRing tests before it converts.
    if (!made) swr_free(&resampler);
    return made;
}

void AudioSource::ConvertIntoRing(const AudioBuffer& buffer) {
    const bool usable = buffer.rate > 0 && buffer.data && buffer.size > 0 &&
                        (buffer.channels == 1 || buffer.channels == 2) &&
                        (buffer.bytesPerSample == 2 || buffer.bytesPerSample == 4);
    if (!usable) return;
    // The mixer reads floats: 16-bit samples are widened here, once.
    const int32_t sampleCount = buffer.size / buffer.bytesPerSample;
    std::vector<float> widened;
    const float* samples = static_cast<const float*>(buffer.data);
    if (buffer.bytesPerSample == 2) {
        widened.resize(static_cast<size_t>(sampleCount));
        const auto* in = static_cast<const int16_t*>(buffer.data);
        // Maps -32768 to -1.0 and 16384 to 0.5.
        for (int32_t i = 0; i < sampleCount; ++i) widened[i] = in[i] * (1.0f / 32768.0f);
        samples = widened.data();
    }
    const int32_t floatBytes = sampleCount * 4;

    // Zero channels means that no usable buffer has come yet.
    if (channels == 0) {
        rate = buffer.rate;
        channels = buffer.channels;
        swr_free(&resampler);
        if (rate != kLayerRate) MakeResampler(rate);
        // The buffer's size once converted: 1000 mono samples at 24000 Hz are 4000 float bytes, so
        // blockBytes is 8000 and the ring holds ten such blocks, 80000 bytes.
        const float scaled = static_cast<float>(floatBytes) * 48000.0f / static_cast<float>(rate);
        blockBytes = static_cast<int32_t>(scaled);
        // Whole floats only: the capacity is rounded up to a multiple of 4 bytes.
        const int32_t capacity = static_cast<int32_t>(scaled * 10.0f);
        ring.Initialise((capacity + 3) & ~3);
    } else if (buffer.channels != channels) {
        return; // the ring holds the first buffer's layout; other layouts cannot join it
    } else if (buffer.rate != rate) {
        rate = buffer.rate;
        if (rate == kLayerRate)
            swr_free(&resampler);
        else
            MakeResampler(rate);
    }

    if (rate == kLayerRate) {
        ring.Write(samples, floatBytes);
        return;
    }
    if (!resampler) return;
    const int32_t inFrames = sampleCount / channels;
    // An upper bound that includes samples held back inside the resampler; swr_convert may return
    // fewer frames, so the write below uses its result.
    const int32_t outFrames = swr_get_out_samples(resampler, inFrames);
    if (outFrames <= 0) return;
    std::vector<float> converted(static_cast<size_t>(outFrames) * channels);
    uint8_t* out[] = {reinterpret_cast<uint8_t*>(converted.data())};
    const uint8_t* in[] = {reinterpret_cast<const uint8_t*>(samples)};
    const int32_t frames = swr_convert(resampler, out, outFrames, in, inFrames);
    if (frames > 0) ring.Write(converted.data(), frames * channels * 4);
}
