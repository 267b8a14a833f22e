// The ring of converted samples (48 kHz float) between a source's queue and the mixer.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_mutex;

class SampleRing {
public:
    SampleRing() = default;
    ~SampleRing();
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    // Allocates capacity bytes and creates the ring's mutex; once only.
    void Initialise(int32_t capacity);
    bool IsInitialised() const { return flags & 1; }
    // Copies count bytes in, or drops them all (with a line on standard output) when they do
    // not fit.
    bool Write(const void* data, int32_t count);
    // Takes up to count bytes; returns how many were taken.
    int32_t Read(void* out, int32_t count);
    int32_t Stored() const { return stored; }
    int32_t Capacity() const { return capacity; }
    int32_t Free() const { return capacity - stored; }

    uint32_t flags = 0;

private:
    SDL_mutex* mutex_ = nullptr;
    std::vector<uint8_t> bytes;
    int32_t writePosition = 0;
    int32_t readPosition = 0;
    int32_t stored = 0;
    int32_t capacity = 0;
};
