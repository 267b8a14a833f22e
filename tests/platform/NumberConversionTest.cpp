// The checked truncations of doubles to 32-bit integers: toward zero inside the range; at its
// ends (NaN at 0) or refused beyond it.
#include "platform/NumberConversion.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(NumberConversionTest, TruncatesInsideTheRangeAndClampsOrRefusesBeyondIt) {
    const double nan = std::nan(""), infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int32_t clamped;
        bool fits;
    } cases[] = {
        {1.9, 1, true},
        {-1.9, -1, true},
        {-0.5, 0, true},
        {2147483647.9, INT32_MAX, true},
        {-2147483648.9, INT32_MIN, true},
        {2147483648.0, INT32_MAX, false},
        {-2147483649.0, INT32_MIN, false},
        {3e9, INT32_MAX, false},
        {1e20, INT32_MAX, false},
        {-1e20, INT32_MIN, false},
        {infinity, INT32_MAX, false},
        {-infinity, INT32_MIN, false},
        {nan, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ClampToInt32(c.value), c.clamped);
        int32_t out = 77;
        EXPECT_EQ(TruncateToInt32(c.value, out), c.fits);
        EXPECT_EQ(out, c.fits ? c.clamped : 77);
    }
}

} // namespace
