// NumberConversion: the checked truncations of doubles to 32-bit integers.
#include "platform/NumberConversion.h"

#include <cmath>

namespace {
// Drops the fraction before testing the range, so 2147483647.9 still converts, to 2147483647. Both
// bounds are exact as doubles.
constexpr double kLowest = -2147483648.0, kHighest = 2147483647.0;
} // namespace

int32_t ClampToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated <= kLowest) return INT32_MIN;
    if (truncated >= kHighest) return INT32_MAX;
    return static_cast<int32_t>(truncated);
}

bool TruncateToInt32(double value, int32_t& out) {
    const double truncated = std::trunc(value);
    // Written as a negated range test because NaN fails both comparisons and is thus rejected too.
    if (!(truncated >= kLowest && truncated <= kHighest)) return false;
    out = static_cast<int32_t>(truncated);
    return true;
}
