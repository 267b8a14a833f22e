// The one checked float-to-int conversion for numbers that come from particle texts.
#pragma once

#include <cstdint>

// Truncates toward zero, saturating at both ends of the int32 range; NaN gives 0. A plain
// cast of a value out of range is undefined, and Lua hands over wrapped or huge numbers.
inline int32_t ClampToInt32(double value) {
    if (!(value == value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}
