// The renderer's small linear congruential generator: one process-wide, unsynchronised state.
#pragma once

#include <cstdint>

// Next 16-bit value.
int32_t NextRandom();
// A value in [0, n).
int32_t RandomBelow(int32_t n);
void SeedRandomFromTime();
void SeedRandom(uint32_t state);
