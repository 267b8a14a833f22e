// Data sources: one sound file held whole in memory, decoded on request into signed 16-bit
// interleaved samples. The file image belongs to the caller.
#pragma once

#include <cstdint>
#include <string>

namespace soundengine {

class AudioDataSource {
public:
    virtual ~AudioDataSource() = default;
    virtual bool Open(const uint8_t* image, int64_t length) = 0;
    virtual int32_t Seek(int64_t milliseconds) = 0;
    virtual int64_t GetPosition() = 0;
    virtual int64_t GetDuration() = 0;
    // Fills up to length bytes (even); 0 at the end, negative on a decoding error.
    virtual int32_t Read(uint8_t* buffer, int32_t length) = 0;
    virtual std::string Describe() = 0;

    int64_t length = 0;
    int64_t position = 0;
    int32_t channels = 0;
    int32_t sampleRate = 0;
    int32_t bufferFormat = 0;
    const uint8_t* data = nullptr;
    int32_t sampleWidth = 0;
};

// The source for the image's kind, opened; null when it cannot be opened.
AudioDataSource* CreateAudioDataSource(const uint8_t* image, int64_t length);

// The source for reading a whole file once, opened; null when it cannot be opened. WAV goes
// through the engine's own reader, everything else through FFmpeg at the file's own rate
// (its Vorbis decoder takes half the time of vorbisfile's).
AudioDataSource* CreateAudioDataSourceAtFileRate(const uint8_t* image, int64_t length);

// The audio layer's buffer format for a channel count and sample width; -1 when none.
int32_t FormatForChannels(int32_t channels, int32_t sampleWidth);

} // namespace soundengine
