// The shared xorshift64* generator.
#include "audio/bus/RandomFloat.h"

#include <cstdint>
#include <mutex>

namespace soundengine {

// Draws pseudo-random floats by stepping one 64-bit state under a lock, so all callers share a
// single sequence that seeding restarts.
static std::mutex randomLock;
static uint64_t randomState = 88172645463325252ull;

float RandomFloat(float x) {
    std::lock_guard<std::mutex> guard(randomLock);
    randomState ^= randomState >> 12;
    randomState ^= randomState << 25;
    randomState ^= randomState >> 27;
    const uint64_t r = randomState * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(static_cast<double>(r) / 18446744073709551616.0 * x);
}

void SeedRandomFloat(unsigned long long seed) {
    std::lock_guard<std::mutex> guard(randomLock);
    // A zero state would stay zero through every shift, so a zero seed selects the initial state.
    randomState = seed ? seed : 88172645463325252ull;
}

} // namespace soundengine
