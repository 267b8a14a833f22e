// The linear congruential generator.
#include "graphics/RandomFunctions.h"

#include "platform/ClockFunctions.h"

namespace {
// Advances one shared state modulo 2^32 and returns bits 10 to 25 of it; RandomBelow scales that
// by n, so 32768 with n = 10 gives 5.
uint32_t randomState = 0x12345678;
}

int32_t NextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return int32_t(static_cast<int32_t>(randomState) >> 10) & 0xFFFF;
}

int32_t RandomBelow(int32_t n) { return int32_t((int64_t(NextRandom()) * n) >> 16); }

void SeedRandomFromTime() { randomState = static_cast<uint32_t>(GetCurrentTimeSeconds()); }

void SeedRandom(uint32_t state) { randomState = state; }
