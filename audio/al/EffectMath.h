// Small numeric helpers shared by the effect states.
#pragma once

#include <cmath>
#include <cstdint>

// Rounds to the nearest integer, halves to even.
inline int32_t RoundToInt(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The smallest power of two not below value (at least 1).
inline uint32_t NextPowerOfTwo(uint32_t value) {
    uint32_t size = 1;
    while (size < value) size <<= 1;
    return size;
}

// Both output gains of a centred effect: the slot gain spread evenly over two channels.
constexpr float kCentreGain = 0.70710678f;
