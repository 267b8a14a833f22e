// Emitters: emission time and loops, shape bounds, direction to rotation, the angle
// approximation.
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Drives emitters directly, without a particle system: Advance moves an emitter's progress,
// InitParticle places a new particle and UpdateParticle moves it one step. The shape tests collect
// many random births through Births, hold every one to the shape's bounds and compare shares of
// them with a tolerance. Where an exact result is wanted, curves with equal minimum and maximum,
// or a single spawn point, take the chance out.
constexpr float kPi = std::numbers::pi_v<float>;

TEST(EmitterTest, LoopsCountRuns) {
    Emitter forever;
    forever.duration = 2;
    Emitter once;
    once.duration = 2;
    once.loops = 1;
    float foreverMax = 0;
    for (int i = 0; i < 10; ++i) {
        forever.Advance(0.5f);
        once.Advance(0.5f);
        // The final progress is 0 after a restart, so the maximum is what shows that a run gets to
        // 1.
        foreverMax = std::max(foreverMax, forever.progress);
        // Four steps of 0.5 s make exactly the duration of 2 s. The single run reaches 1 here and
        // must hold it for the six steps left.
        if (i == 3) {
            EXPECT_FLOAT_EQ(once.progress, 1);
        }
    }
    EXPECT_FLOAT_EQ(once.progress, 1);
    // 5 s in 0.5 s steps: restarts after 2.5 s and 5 s (the step that exceeds 2 s restarts).
    EXPECT_FLOAT_EQ(forever.progress, 0);
    EXPECT_FLOAT_EQ(foreverMax, 1);
}

TEST(EmitterTest, DurationZeroOrLessGivesProgressOne) {
    for (float duration : {0.0f, -1.0f}) {
        for (int loops : {0, 1}) {
            Emitter emitter;
            emitter.duration = duration;
            emitter.loops = loops;
            // No time over a duration of 0 would be 0 / 0, so progress has to be 1 without that
            // division.
            emitter.Advance(0);
            EXPECT_EQ(emitter.progress, 1);
            emitter.Advance(0.1f);
            EXPECT_EQ(emitter.progress, 1) << duration << " " << loops;
        }
    }
}

// Birth positions of many particles, as offsets from the centre.
template <class Shape> std::vector<std::pair<float, float>> Births(Shape& shape, int count) {
    shape.centerX = 300;
    shape.centerY = 200;
    std::vector<std::pair<float, float>> offsets;
    for (int i = 0; i < count; ++i) {
        Particle p;
        shape.InitParticle(p);
        // Taking the centre off again leaves small float rounding errors, which is why callers
        // allow 1e-3 on their bounds.
        offsets.emplace_back(p.x - 300, p.y - 200);
    }
    return offsets;
}

TEST(EmitterTest, CircleKeepsTheRingAndItsDistribution) {
    CircleEmitter circle;
    circle.radius = 100;
    circle.innerRadius = 50;
    int inner = 0, below = 0, left = 0;
    const auto offsets = Births(circle, 20000);
    for (auto [dx, dy] : offsets) {
        const float d = std::hypot(dx, dy);
        ASSERT_GE(d, 50 - 1e-3f);
        ASSERT_LE(d, 100 + 1e-3f);
        // 75 is halfway across the ring, and sqrt(r) < 0.5 means r < 0.25. Births spread evenly
        // over the area would give (75² - 50²) / (100² - 50²), about 0.42, so the share tells the
        // two distributions apart.
        inner += d < 75;
        below += dy > 0;
        left += dx < 0;
    }
    // distance = sqrt(r) * 50 + 50: a quarter lies within 75.
    EXPECT_NEAR(inner / 20000.0, 0.25, 0.02);
    // With 20000 births the standard deviation of such a share is about 0.0035, so 0.02 leaves
    // room for chance.
    EXPECT_NEAR(below / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(left / 20000.0, 0.5, 0.02);
}

TEST(EmitterTest, SquareKeepsInnerRadiusOnBothAxes) {
    SquareEmitter square;
    square.radius = 100;
    square.innerRadius = 20;
    int positive = 0;
    for (auto [dx, dy] : Births(square, 20000)) {
        // Both axes keep the distance, so births lie in four corner blocks with a cross-shaped gap
        // between them; an offset such as (0, 90) is not allowed.
        ASSERT_GE(std::fabs(dx), 20 - 1e-3f);
        ASSERT_GE(std::fabs(dy), 20 - 1e-3f);
        ASSERT_LE(std::fabs(dx), 100 + 1e-3f);
        positive += dx > 0;
    }
    EXPECT_NEAR(positive / 20000.0, 0.5, 0.02);
}

TEST(EmitterTest, BoxAndLineStayInTheirShape) {
    BoxEmitter box;
    box.sizeX = 40;
    box.sizeY = 10;
    for (auto [dx, dy] : Births(box, 2000)) {
        // The sizes are full extents, so an offset reaches at most half of each.
        ASSERT_LE(std::fabs(dx), 20);
        ASSERT_LE(std::fabs(dy), 5);
    }
    LineEmitter line;
    line.length = 50;
    line.angle = kPi / 4;
    for (auto [dx, dy] : Births(line, 2000)) {
        ASSERT_NEAR(dx, dy, 1e-3f);
        // The bound allows the full length on either side of the centre, about 35.4 along each
        // axis at 45 degrees.
        ASSERT_LE(std::fabs(dx), 50 * std::cos(kPi / 4) + 1e-3f);
    }
}

TEST(EmitterTest, DirectionToRotationPointingDown) {
    PointEmitter emitter;
    emitter.directionToRotation = true;
    emitter.directionToRotationOffset = 0.25f;
    emitter.life.minimum = emitter.life.maximum = ParticleCurve{{10}, {0}};
    emitter.velocity.minimum = emitter.velocity.maximum = ParticleCurve{{2}, {0}};
    emitter.emissionDirection.minimum = emitter.emissionDirection.maximum = ParticleCurve{{kPi / 2}, {0}};
    emitter.velocityOverLife = ParticleCurve{{1}, {0}};
    Particle p;
    emitter.InitParticle(p);
    emitter.UpdateParticle(p, 1 / 60.0f, 1);
    // Velocity counts per frame, not per second: a step of 1/60 s moves the particle by the whole
    // 2. An angle of pi / 2 adds to y, and the rotation is the offset minus that angle.
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(p.rotation, 0.25f - kPi / 2);
}

TEST(EmitterTest, AngleApproximationStaysWithinItsBound) {
    float worst = 0;
    for (int i = 0; i < 3600; ++i) {
        const float turn = -kPi + 2 * kPi * float(i) / 3600;
        const float dx = 3 * std::cos(turn), dy = 3 * std::sin(turn);
        float error = std::fabs(ApproximateAngle(dx, dy) - std::atan2(dy, dx));
        // Near the half turn the two results can land on opposite ends of the range: 3.14 against
        // -3.14 differs by 6.28, though the angles are only about 0.003 apart.
        error = std::min(error, 2 * kPi - error);
        worst = std::max(worst, error);
    }
    EXPECT_LT(worst, 0.0051f);
    EXPECT_GT(worst, 0.004f); // it is an approximation, not atan2
    EXPECT_EQ(ApproximateAngle(0, 0), 0);
    EXPECT_FLOAT_EQ(ApproximateAngle(0, 5), kPi / 2);
    EXPECT_FLOAT_EQ(ApproximateAngle(0, -5), -kPi / 2);
}

TEST(EmitterTest, ImageSpawnPointsFromOpaquePixelsWithColours) {
    ImageEmitter image;
    image.imageMode = ImageEmitter::MODE_COLOR;
    // 3 x 2 pixels; only (2, 1) is opaque enough.
    std::vector<uint8_t> rgba(3 * 2 * 4, 0);
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20.
    rgba[(1 * 3 + 2) * 4 + 0] = 10;
    rgba[(1 * 3 + 2) * 4 + 2] = 30;
    rgba[(1 * 3 + 2) * 4 + 3] = 128;
    // Alpha of pixel (0, 0), one below the 128 that is accepted, which pins the limit from both
    // sides.
    rgba[3] = 127;
    image.SetSpawnPoints(3, 2, rgba);
    ASSERT_EQ(image.spawnPoints, (std::vector<float>{2, 1}));
    image.centerX = 100;
    image.centerY = 50;
    Particle p;
    image.InitParticle(p);
    // Half the image size is taken off in whole pixels, 3 / 2 = 1 and 2 / 2 = 1, which centres the
    // image on the emitter: the particle is born at (101, 50).
    EXPECT_EQ(p.x, 2 - 1 + 100);
    EXPECT_EQ(p.y, 1 - 1 + 50);
    EXPECT_EQ(p.red, 10);
    EXPECT_EQ(p.blue, 30);
    // A short pixel buffer is refused rather than read past its end.
    image.SetSpawnPoints(3, 3, rgba);
    // 3 x 3 pixels need 36 bytes and the buffer has 24. The point from the earlier call must be
    // gone too.
    EXPECT_TRUE(image.spawnPoints.empty());
}

} // namespace
