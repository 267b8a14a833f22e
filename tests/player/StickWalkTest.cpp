// The stick-walk step: scaled to length 100, then by size and speed, limited to +-30.
#include <gtest/gtest.h>

#include "player/input/StickWalk.h"

TEST(StickWalk, StepsAreScaledAndLimited) {
    const struct {
        wxPoint axis;
        double size, speed;
        wxPoint step;
    } cases[] = {
        {{0, 0}, 100, 100, {0, 0}},
        // 100 x 100 x 100 x 0.02 / 30 / 100 = 6.67 -> 6, whatever the deflection's length.
        {{32000, 0}, 100, 100, {6, 0}},
        {{9000, 0}, 100, 100, {6, 0}},
        {{0, -20000}, 100, 100, {0, -6}},
        // (0.6, 0.8) of 100 -> 60 and 80 -> 4 and 5.33
        {{-3000, 4000}, 100, 100, {-4, 5}},
        {{32767, 0}, 1000, 1000, {30, 0}},
        {{-32768, -32768}, 1000, 1000, {-30, -30}},
    };
    for (const auto& c : cases) {
        const wxPoint step = StickWalkStep(c.axis, c.size, c.speed);
        EXPECT_EQ(step, c.step) << c.axis.x << "," << c.axis.y;
    }
}
