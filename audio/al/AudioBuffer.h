// A buffer record: a reference to the caller's sample bytes and their layout.
#pragma once

#include <cstdint>

class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;

    const void* data = nullptr; // not owned
    int32_t size = 0;           // bytes
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bytesPerSample = 0; // 2 or 4
};
