// The ring of the load/save overlay: lobes while the progress is unknown, an arc that grows
// with it, centred in the 256-pixel square with the quad 30 pixels beyond it.
#include <gtest/gtest.h>

#include "editor/dialogs/LoadingRing.h"

namespace {

TEST(LoadingRing, ParametersFollowTheProgressAndTheScale) {
    struct Case {
        float fraction, scale;
        float diffuseLoad, offset;
    } cases[] = {
        {0.0f, 1.0f, 1.0f, 31.415f},
        {0.5f, 1.0f, 0.0f, 0.015f},
        {0.99f, 1.0f, 1.0f, (0.99f * 6.28f - 3.1415f) * -10.0f},
        {0.25f, 2.0f, 0.0f, (0.25f * 6.28f - 3.1415f) * -10.0f},
    };
    for (const Case& c : cases) {
        const LoadingRingParameters ring = ComputeLoadingRing(c.fraction, 100, 50, c.scale, 1234);
        EXPECT_EQ(ring.diffuseLoad, c.diffuseLoad) << c.fraction;
        EXPECT_NEAR(ring.offset, c.offset, 1e-3) << c.fraction;
        EXPECT_FLOAT_EQ(ring.factor, -10.0f);
        EXPECT_FLOAT_EQ(ring.time, 12.34f);
        EXPECT_FLOAT_EQ(ring.radius1, 80 * c.scale);
        EXPECT_FLOAT_EQ(ring.radius2, 70 * c.scale);
        EXPECT_FLOAT_EQ(ring.centerX, 100 + 128 * c.scale);
        EXPECT_FLOAT_EQ(ring.centerY, 50 + 128 * c.scale);
        EXPECT_FLOAT_EQ(ring.left, 100 - 30 * c.scale);
        EXPECT_FLOAT_EQ(ring.top, 50 - 30 * c.scale);
        EXPECT_FLOAT_EQ(ring.right, 100 + 286 * c.scale);
        EXPECT_FLOAT_EQ(ring.bottom, 50 + 286 * c.scale);
    }
}

} // namespace
