// The sample ring: a byte ring under its own SDL mutex.
#include "audio/al/SampleRing.h"

#include <SDL_mutex.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// Keeps a first-in, first-out run of bytes whose positions and fill count move under the ring's
// own mutex. Writes are all or nothing, while reads take whatever is there. Initialise has to come
// first: until then a write of data fails and a read returns 0.
SampleRing::~SampleRing() {
    if (mutex_) SDL_DestroyMutex(mutex_);
}

void SampleRing::Initialise(int32_t size) {
    // A second call keeps the contents, the capacity and the mutex.
    if (IsInitialised()) return;
    bytes.assign(static_cast<size_t>(std::max(size, 0)), 0);
    capacity = static_cast<int32_t>(bytes.size());
    mutex_ = SDL_CreateMutex();
    flags |= 1;
}

bool SampleRing::Write(const void* data, int32_t count) {
    // Writing zero bytes counts as success; a negative count does not.
    if (count <= 0 || !IsInitialised()) return count == 0;
    SDL_LockMutex(mutex_);
    if (capacity - stored < count) {
        SDL_UnlockMutex(mutex_);
        std::fputs("EEROR\n", stdout);
        return false;
    }
    const auto* in = static_cast<const uint8_t*>(data);
    // Splits at the end of the storage: with capacity 100 and position 90, 30 bytes go as 10 at
    // the end and 20 at the start.
    const int32_t first = std::min(count, capacity - writePosition);
    std::memcpy(bytes.data() + writePosition, in, static_cast<size_t>(first));
    std::memcpy(bytes.data(), in + first, static_cast<size_t>(count - first));
    writePosition = (writePosition + count) % capacity;
    stored += count;
    SDL_UnlockMutex(mutex_);
    return true;
}

int32_t SampleRing::Read(void* out, int32_t count) {
    if (count <= 0 || !IsInitialised()) return 0;
    SDL_LockMutex(mutex_);
    count = std::min(count, stored);
    auto* dest = static_cast<uint8_t*>(out);
    const int32_t first = std::min(count, capacity - readPosition);
    std::memcpy(dest, bytes.data() + readPosition, static_cast<size_t>(first));
    std::memcpy(dest + first, bytes.data(), static_cast<size_t>(count - first));
    // Guards the modulo for a ring of size 0; Write needs no such test, as its room check has
    // already returned.
    if (capacity > 0) readPosition = (readPosition + count) % capacity;
    stored -= count;
    SDL_UnlockMutex(mutex_);
    return count;
}
