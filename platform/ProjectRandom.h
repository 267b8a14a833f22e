// The project's one random generator. Draws have the 15-bit range (0 to 32767) that the game's
// formulas assume; each thread has its own state, so no thread disturbs another's sequence and
// nothing reseeds a generator that others share.
#pragma once

#include <cstdint>

constexpr int32_t kProjectRandomMax = 0x7FFF;

// The next draw of the calling thread, 0 to kProjectRandomMax.
int32_t ProjectRandom();
// Restarts the calling thread's sequence (tests use it for repeatable draws).
void SeedProjectRandom(uint64_t seed);
