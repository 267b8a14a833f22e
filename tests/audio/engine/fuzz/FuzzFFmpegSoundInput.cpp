// The fuzz step of the sounds decoded through FFmpeg.
#include <vector>

#include "FuzzDecoderInput.h"
#include "audio/engine/AudioDataSourceFFMPEG.h"
#include "platform/MessageLog.h"

void FuzzFFmpegSoundInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that any read past it is caught.
    std::vector<uint8_t> image(data, data + size);
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    soundengine::AudioDataSourceFFMPEG source;
    if (source.Open(image.data(), static_cast<int64_t>(image.size()))) {
        source.Describe();
        uint8_t buffer[4096];
        for (int reads = 0; reads < 64 && source.Read(buffer, sizeof buffer) > 0; ++reads) {
        }
        source.Seek(source.GetDuration() / 2);
        source.Read(buffer, sizeof buffer);
        source.GetPosition();
    }
    SetLogLevel(level);
}
