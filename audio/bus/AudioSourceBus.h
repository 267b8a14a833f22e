// AudioSourceBus: a leaf that streams one sound file from the sound file cache, resampled
// to 44.1 kHz by its pitch, filtered and equalised.
#pragma once

#include <memory>

#include "audio/bus/AudioBus.h"
#include "audio/bus/ResampledStream.h"
#include "audio/engine/AudioDataSource.h"

class TMemoryFile;

namespace soundengine {


class AudioSourceBus : public AudioBus {
public:
    AudioSourceBus() : AudioBus(kSoundBus) {}
    ~AudioSourceBus() override;

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override {}
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;
    void Seek(double seconds) override;
    std::string Describe() const override;
    bool RendersOnMainThread() const override { return false; }

    // Decoded samples as floats (1/32767 per step), looping; the rest of the output zeroed.
    virtual int32_t ReadSamples(float* out, int32_t count);
    // Decoded 16-bit bytes, looping; no zero fill.
    virtual int32_t ReadRaw(uint8_t* out, int32_t count);
    // Stores the path unchanged and opens the file through the cache.
    virtual void SetSource(const std::string& path);

    ResampledStream stream;
    std::unique_ptr<AudioDataSource> dataSource;
    TMemoryFile* cachedFile = nullptr;
    std::string path;
    bool monoOutput = false;

private:
    // Reads up to wanted bytes into raw with the loop rule; -1 after a decoding error.
    int32_t ReadLooping(uint8_t* raw, int32_t wanted);
};

} // namespace soundengine
