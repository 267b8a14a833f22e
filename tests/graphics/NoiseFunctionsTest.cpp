/*
 * Checks gradient noise in its classic, periodic and simplex forms by properties that hold for the
 * algorithm and by a few precomputed values. Whole-number coordinates must give zero, a shift by
 * whole periods must change nothing, and simplex results must stay within -1 to 1. The noise
 * functions are called directly with no seeding or setup, so the expected values depend on their
 * fixed gradient tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/NoiseFunctions.h"

TEST(NoiseFunctionsTest, ClassicNoiseVanishesOnTheLatticeAndMatchesWorkedValues) {
    for (float a : {-3.0f, -1.0f, 0.0f, 2.0f, 255.0f, 256.0f, 1000.0f}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(PerlinNoise1(a), 0.0f);
        // EXPECT_FLOAT_EQ allows four units in the last place, which is almost nothing near zero.
        // Adding 1 turns that into a tolerance of a few 1e-7 for the blended sums.
        EXPECT_FLOAT_EQ(PerlinNoise2(a, -a) + 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(PerlinNoise3(a, 1, -2) + 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(PerlinNoise4(a, 3, a, -7) + 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(SimplexNoise1(a) + 1.0f, 1.0f);
    }
    // Corner gradients 8 * 0.5 and 1 * -0.5, blended at fade 0.5: 1.75 * 0.188.
    EXPECT_NEAR(PerlinNoise1(0.5f), 0.329f, 1e-6);
    // Values worked out from the algorithm's description, negative coordinates included.
    const struct {
        float value, expected;
    } cases[] = {
        {PerlinNoise2(0.25f, 0.75f), -0.0896433f},     {PerlinNoise2(-3.3f, 7.6f), 0.2981973f},
        {PerlinNoise3(0.3f, -1.7f, 2.2f), 0.3173517f}, {SimplexNoise2(0.3f, 0.8f), -0.0217912f},
        {SimplexNoise2(-12.7f, 4.1f), -0.4499254f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, 2e-5);
}

TEST(NoiseFunctionsTest, PeriodicNoiseRepeatsAndEqualsClassicInsideTheFirstPeriod) {
    for (float x : {0.25f, 1.75f, 2.5f}) { // exact in binary, so x + 4 keeps the fraction
        SCOPED_TRACE(x);
        EXPECT_FLOAT_EQ(PeriodicPerlinNoise1(x, 4), PeriodicPerlinNoise1(x + 4, 4));
        EXPECT_FLOAT_EQ(PeriodicPerlinNoise2(x, 0.625f, 4, 3), PeriodicPerlinNoise2(x + 4, 3.625f, 4, 3));
        EXPECT_FLOAT_EQ(PeriodicPerlinNoise3(x, 0.5f, 1.25f, 4, 3, 2),
                        PeriodicPerlinNoise3(x + 4, 0.5f, 3.25f, 4, 3, 2));
        // x moves by two periods of 4 and the last coordinate by one period of 5, so wrapping has
        // to work for more than one period.
        EXPECT_FLOAT_EQ(PeriodicPerlinNoise4(x, 0.5f, 1.25f, 0.125f, 4, 3, 2, 5),
                        PeriodicPerlinNoise4(x + 8, 0.5f, 1.25f, 5.125f, 4, 3, 2, 5));
        // Offsets x to 0.75, 2.25 and 3.0; the last is a lattice point, where both sides are zero.
        EXPECT_FLOAT_EQ(PeriodicPerlinNoise1(x + 0.5f, 256), PerlinNoise1(x + 0.5f));
    }
    // A period of 0 does not divide by zero; it leaves the coordinate untiled.
    EXPECT_FLOAT_EQ(PeriodicPerlinNoise1(1.3f, 0), PerlinNoise1(1.3f));
}

TEST(NoiseFunctionsTest, SimplexNoiseStaysInRangeAndHugeInputIsSafe) {
    float low = 0, high = 0;
    for (int i = -200; i < 200; ++i) {
        const float v1 = SimplexNoise1(i * 0.137f), v2 = SimplexNoise2(i * 0.173f, i * -0.071f + 3);
        low = std::min({low, v1, v2});
        high = std::max({high, v1, v2});
    }
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    // The range checks above would also pass for a function that returns 0 everywhere; these two
    // demand real variation in both directions.
    EXPECT_LT(low, -0.2f);
    EXPECT_GT(high, 0.2f);
    // Such coordinates fit no lattice cell: 1e30 is beyond any 64-bit integer and NaN has no
    // integer value. The result must still be finite, or it would spread through later arithmetic.
    EXPECT_TRUE(std::isfinite(PerlinNoise2(1e30f, NAN)));
    EXPECT_TRUE(std::isfinite(SimplexNoise2(-1e30f, INFINITY)));
}
