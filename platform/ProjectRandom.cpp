// ProjectRandom: a splitmix64 sequence per thread, started from the clock and the thread's
// own address so that threads and runs differ.
#include "platform/ProjectRandom.h"

#include <chrono>

namespace {

struct RandomState {
    uint64_t value;
    RandomState()
        : value(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                reinterpret_cast<uintptr_t>(this)) {}
};

thread_local RandomState state;

uint64_t Next() {
    uint64_t z = (state.value += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

int32_t ProjectRandom() {
    return static_cast<int32_t>(Next() >> 49);
}

void SeedProjectRandom(uint64_t seed) {
    state.value = seed;
}
