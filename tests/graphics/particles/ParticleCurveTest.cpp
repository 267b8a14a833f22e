// Curves: interpolation, extrapolation, equal times; colour curves; the random generator.
#include "graphics/particles/ParticleCurve.h"
#include "graphics/particles/ParticleRandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ParticleCurveTest, InterpolatesExtrapolatesAndHolds) {
    ParticleCurve curve{{0, 10}, {0, 1}};
    const std::pair<float, float> cases[] = {{0.5f, 5}, {-0.5f, -5}, {2, 10}, {1, 10}, {0, 0}};
    for (auto [x, expected] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(x), expected) << x;
    EXPECT_EQ(ParticleCurve().Evaluate(3), 0);
    EXPECT_EQ((ParticleCurve{{7}, {2}}.Evaluate(-9)), 7);
}

TEST(ParticleCurveTest, EqualTimesCountAsUnitSegment) {
    ParticleCurve curve{{2, 4, 8}, {1, 1, 3}};
    for (float x : {0.0f, 1.0f, 2.0f, 5.0f}) EXPECT_TRUE(std::isfinite(curve.Evaluate(x))) << x;
    // Before the equal pair: extrapolated over a segment of length 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 6);
}

TEST(ParticleCurveTest, ColorChannelsInterpolateSeparately) {
    ParticleColorCurve curve{{0, 1}, {0xFF000010u, 0x00FF8020u}};
    EXPECT_EQ(curve.Evaluate(0.5f), 0x007F4018u);
    EXPECT_EQ(curve.Evaluate(5), 0x00FF8020u);
    EXPECT_EQ(ParticleColorCurve().Evaluate(0), 0u);
}

TEST(ParticleRandomTest, SequenceFromTheHashedSeedAndOwnStatePerThread) {
    ParticleRandomGenerator generator;
    // The reference values come from an independent implementation of hash and xorshift64*.
    EXPECT_FLOAT_EQ(generator.Next(), 0.6898038387298584f);
    EXPECT_FLOAT_EQ(generator.Next(), 0.5162580609321594f);
    EXPECT_FLOAT_EQ(generator.Next(), 0.6152987480163574f);
    // Another thread (the audio mixer's) starts its own sequence whatever this thread drew.
    for (int i = 0; i < 5; ++i) ParticleRandom();
    float first = 0;
    std::thread other([&first] { first = ParticleRandom(); });
    other.join();
    EXPECT_FLOAT_EQ(first, 0.6898038387298584f);
    EXPECT_EQ(ParticleHash(0) != 0, true);
}

} // namespace
