// NumberConversion: numbers from scripts and files turned into 32-bit integers, truncated toward
// zero. A plain cast of NaN or of a number beyond the 32-bit range is undefined; these are not.
#pragma once

#include <cstdint>

// Saturates at both ends of the 32-bit range; NaN gives 0.
int32_t ClampToInt32(double value);
// True, with the truncated value in out, when that is a 32-bit integer; false for NaN and for
// numbers beyond the range (out is then left as it was).
bool TruncateToInt32(double value, int32_t& out);
