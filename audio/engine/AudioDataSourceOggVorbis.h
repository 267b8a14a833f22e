// Ogg Vorbis files, decoded through vorbisfile from memory.
#pragma once

#include <memory>

#include "audio/engine/AudioDataSource.h"

struct OggVorbis_File;

namespace soundengine {

class AudioDataSourceOggVorbis : public AudioDataSource {
public:
    ~AudioDataSourceOggVorbis() override;
    bool Open(const uint8_t* image, int64_t length) override;
    int32_t Seek(int64_t milliseconds) override;
    int64_t GetPosition() override;
    int64_t GetDuration() override;
    int32_t Read(uint8_t* buffer, int32_t length) override;
    std::string Describe() override;

    // The memory callbacks handed to vorbisfile; the source is the data source pointer.
    static size_t MemoryRead(void* destination, size_t size, size_t count, void* source);
    static int MemorySeek(void* source, int64_t offset, int whence);
    static int MemoryClose(void* source);
    static long MemoryTell(void* source);

private:
    // Each public call may read the image only so many times over (see MemoryRead).
    void StartCall();

    OggVorbis_File* decoder_ = nullptr;
    int64_t readBudget_ = 0;
    bool overread_ = false;
};

} // namespace soundengine
