// A playing voice of the layer: the queue of buffer handles, the ring of converted samples,
// gain, pan and four effect sends.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/al/AudioLayer.h"
#include "audio/al/SampleRing.h"

class AudioBuffer;
struct SwrContext;

class AudioSource {
public:
    AudioSource() = default;
    virtual ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Converts the buffer's samples to 48 kHz float and writes them into the ring. The first
    // buffer fixes the channel count, the block size and the ring's capacity.
    void ConvertIntoRing(const AudioBuffer& buffer);

    struct Send {
        float targetGain = 0;
        float currentGain = 0;
        int32_t slot = 0;
    };

    SampleRing ring;
    int32_t channels = 0;
    int32_t blockBytes = 0;
    uint8_t playing = 0;
    float targetGain = 0;
    float currentGain = 0;
    float pan = 0;
    std::vector<int32_t> queue;
    int32_t rate = 0;
    SwrContext* resampler = nullptr;
    int32_t byteOffset = 0;
    uint8_t stopRequested = 0;
    uint8_t fadeIn = 0;
    uint8_t deleteRequested = 0;
    Send sends[kMaxSends];

private:
    bool MakeResampler(int32_t inputRate);
};
