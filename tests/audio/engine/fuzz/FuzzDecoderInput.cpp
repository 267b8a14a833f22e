// The fuzz step shared by the libFuzzer target and the corpus replay test.
#include "FuzzDecoderInput.h"

#include <cstring>
#include <memory>
#include <vector>

#include "audio/engine/AudioDataSource.h"

void FuzzDecoderInput(const uint8_t* data, size_t size) {
    // Only the engine's own parsers and the Ogg libraries: other images would go to FFmpeg.
    if (size < 4 || (std::memcmp(data, "RIFF", 4) != 0 && std::memcmp(data, "OggS", 4) != 0)) return;
    // A copy of exactly the input's size, so that any read past it is caught.
    std::vector<uint8_t> image(data, data + size);
    std::unique_ptr<soundengine::AudioDataSource> source(
        soundengine::CreateAudioDataSource(image.data(), static_cast<int64_t>(image.size())));
    if (!source) return;
    source->Describe();
    uint8_t buffer[4096];
    for (int reads = 0; reads < 256 && source->Read(buffer, sizeof buffer) > 0; ++reads) {
    }
    source->Seek(source->GetDuration() / 2);
    source->Read(buffer, sizeof buffer);
    source->GetPosition();
}
