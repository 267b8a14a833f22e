// WAV files, read by the engine's own RIFF parser.
#pragma once

#include "audio/engine/AudioDataSource.h"

namespace soundengine {

class AudioDataSourceWave : public AudioDataSource {
public:
    bool Open(const uint8_t* image, int64_t length) override;
    int32_t Seek(int64_t milliseconds) override;
    int64_t GetPosition() override;
    int64_t GetDuration() override;
    int32_t Read(uint8_t* buffer, int32_t length) override;
    std::string Describe() override;

    bool isFloat = false;
};

} // namespace soundengine
