// FastAtan2: accuracy against atan2 and the full-turn offset of steep directions.
#include "platform/FastMath.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr float kTwoPi = 6.2831855f;

TEST(FastAtan2Test, AxesAndOrigin) {
    // Straight up gives the full turn alone, not atan2's quarter turn plus a full turn.
    EXPECT_FLOAT_EQ(FastAtan2(1.0f, 0.0f), kTwoPi);
    EXPECT_FLOAT_EQ(FastAtan2(-1.0f, 0.0f), -kTwoPi);
    EXPECT_FLOAT_EQ(FastAtan2(0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(FastAtan2(0.0f, 5.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(FastAtan2(0.0f, -5.0f), 3.1415927f, 1e-6f);
    // The sign of a zero y chooses between plus and minus pi, as in atan2.
    EXPECT_NEAR(FastAtan2(-0.0f, -5.0f), -3.1415927f, 1e-6f);
}

TEST(FastAtan2Test, FollowsAtan2WithFullTurnForSteepDirections) {
    struct Case {
        float y, x;
    };
    const Case cases[] = {{1, 2},  {-1, 2}, {1, -2},  {-1, -2}, {2, 1},
                          {-2, 1}, {2, -1}, {-2, -1}, {3, 3},   {-3, -3}};
    for (const Case& c : cases) {
        float expected = std::atan2(c.y, c.x);
        // For y 2, x 1 this is 1.107 + 6.283 = 7.390; for 3, 3 neither side is steeper, so 0.785
        // stays.
        if (std::fabs(c.y) > std::fabs(c.x)) expected += c.y > 0 ? kTwoPi : -kTwoPi;
        EXPECT_NEAR(FastAtan2(c.y, c.x), expected, 0.005f) << c.y << "," << c.x;
    }
}

} // namespace
