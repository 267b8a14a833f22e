// Ogg Opus files, decoded through opusfile from memory; always 48000 Hz.
#pragma once

#include "audio/engine/AudioDataSource.h"

struct OggOpusFile;

namespace soundengine {

class AudioDataSourceOggOpus : public AudioDataSource {
public:
    ~AudioDataSourceOggOpus() override;
    bool Open(const uint8_t* image, int64_t length) override;
    int32_t Seek(int64_t milliseconds) override;
    int64_t GetPosition() override;
    int64_t GetDuration() override;
    int32_t Read(uint8_t* buffer, int32_t length) override;
    std::string Describe() override;

private:
    OggOpusFile* decoder_ = nullptr;
};

} // namespace soundengine
