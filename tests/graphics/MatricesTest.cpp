// The matrix library against glm, the reference for the same column-vector layout: our
// A.Multiply(B) applies A first, which is glm's B * A.
#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_transform_2d.hpp>

#include <cmath>
#include <numbers>

#include "graphics/ColorFunctions.h"
#include "graphics/Matrix3.h"
#include "graphics/Matrix4.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/RandomFunctions.h"
#include "tests/graphics/FlagDevice.h"

namespace {

// Compares storage index by index, so it checks the memory layout as well as the values: a
// translation has to sit in m[6] and m[7], as in glm's column-major mat3.
void ExpectSame(const Matrix3& ours, const glm::mat3& reference) {
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(ours.m[i], glm::value_ptr(reference)[i], 1e-5f) << "element " << i;
}

// As for Matrix3, with the translation in m[12] to m[14].
void ExpectSame(const Matrix4& ours, const glm::mat4& reference) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ours.m[i], glm::value_ptr(reference)[i], 1e-5f) << "element " << i;
}

// The third component is 1 so that translations take effect; with 0 the point would be treated as
// a direction.
Vector3 Map(const Matrix3& m, float x, float y) { return m.TransformVector(Vector3(x, y, 1)); }

} // namespace

TEST(Matrix3, TranslationThenScalingMatchesGlmAndMapsThePoint) {
    // The order shows in the numbers: (1, 1) moves to (11, 21) and then doubles to (22, 42).
    // Scaling first would give (12, 22).
    const Matrix3 product = Matrix3::Translation(10, 20).Multiply(Matrix3::Scaling(2, 2));
    ExpectSame(product, glm::scale(glm::mat3(1), glm::vec2(2, 2)) * glm::translate(glm::mat3(1), glm::vec2(10, 20)));
    const Vector3 p = Map(product, 1, 1);
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 42);
}

TEST(Matrix3, RotationByHalfPiTurnsXTowardsY) {
    const float angle = std::numbers::pi_v<float> / 2;
    ExpectSame(Matrix3::Rotation(angle), glm::rotate(glm::mat3(1), angle));
    const Vector3 p = Map(Matrix3::Rotation(angle), 1, 0);
    // Needs a tolerance because the float nearest to half pi is not exact, so its cosine is a tiny
    // nonzero number.
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
}

TEST(Matrix3, PivotTransformAndItsInverseMatchGlm) {
    // Rotate and scale about (5, 7), accumulated in reverse as the renderer does.
    Matrix3 acc;
    // Each new matrix stands on the left and so applies before everything gathered so far, which
    // is why the steps are written last to first. A point meets Translation(-5, -7) first: the
    // pivot (5, 7) goes to (0, 0), stays there through scaling and rotation, and returns to (5,
    // 7).
    acc = Matrix3::Translation(5, 7).Multiply(acc);
    acc = Matrix3::Rotation(0.3f).Multiply(acc);
    acc = Matrix3::Scaling(2, 3).Multiply(acc);
    acc = Matrix3::Translation(-5, -7).Multiply(acc);
    glm::mat3 reference = glm::translate(glm::mat3(1), glm::vec2(5, 7)) * glm::rotate(glm::mat3(1), 0.3f) *
                          glm::scale(glm::mat3(1), glm::vec2(2, 3)) * glm::translate(glm::mat3(1), glm::vec2(-5, -7));
    ExpectSame(acc, reference);
    const Vector3 pivot = Map(acc, 5, 7);
    EXPECT_NEAR(pivot.x, 5, 1e-5f);
    EXPECT_NEAR(pivot.y, 7, 1e-5f);

    // Invert changes the matrix in place. The determinant here is 2 * 3 = 6, so an inverse exists.
    acc.Invert();
    ExpectSame(acc, glm::inverse(reference));
}

// Scaling(0, 1) has determinant 0. Invert reports no failure; the result holds non-finite elements
// and does not even equal itself, so a caller has to test for finite values and cannot rely on a
// comparison.
TEST(Matrix3, SingularInverseIsNotFiniteAndNaNNeverEquals) {
    Matrix3 singular = Matrix3::Scaling(0, 1);
    singular.Invert();
    EXPECT_FALSE(std::isfinite(singular.m[0]));
    EXPECT_FALSE(singular == singular);
    EXPECT_TRUE(Matrix3() == Matrix3::Identity());
}

TEST(Matrix3, ToMatrix4KeepsTheTransformAndPassesZ) {
    const Matrix3 m = Matrix3::Translation(3, 4).Multiply(Matrix3::Rotation(1.0f));
    const Matrix4 four = m.ToMatrix4();
    // The w of 1 matters: the 2D translation ends up in the fourth column of the 4x4 matrix. The z
    // of 9 must come out unchanged.
    const float v[4] = {2, 5, 9, 1};
    float out[4];
    four.TransformVector4(v, out);
    const Vector3 p = Map(m, 2, 5);
    EXPECT_NEAR(out[0], p.x, 1e-5f);
    EXPECT_NEAR(out[1], p.y, 1e-5f);
    EXPECT_FLOAT_EQ(out[2], 9);
    EXPECT_TRUE(Matrix3().ToMatrix4() == Matrix4::Identity());
}

TEST(Matrix4, ProductAndRotationsMatchGlm) {
    const Matrix4 a = Matrix4::RotationZ(0.7f), b = Matrix4::Translation(1, 2, 3);
    // The rotation is applied first, so the offset (1, 2, 3) is not rotated; glm writes the same
    // product with the translation on the left.
    ExpectSame(MultiplyMatrices(a, b), glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)) *
                                           glm::rotate(glm::mat4(1), 0.7f, glm::vec3(0, 0, 1)));
    ExpectSame(Matrix4::RotationX(0.4f), glm::rotate(glm::mat4(1), 0.4f, glm::vec3(1, 0, 0)));
    ExpectSame(Matrix4::RotationY(0.4f), glm::rotate(glm::mat4(1), 0.4f, glm::vec3(0, 1, 0)));
}

TEST(Projection, OrthoMatchesGlmWithoutAnyFlag) {
    // MakeOrthoProjection takes its flags from the installed device, so the device must be
    // constructed before the call.
    FlagDevice device(false);
    // glm scales depth; near 1 and far -1 make its depth row pass z through as ours does.
    ExpectSame(MakeOrthoProjection(0, 800, 600, 0), glm::ortho(0.f, 800.f, 600.f, 0.f, 1.f, -1.f));
    // The right bottom corner: x gives 2 * 800 / 800 - 1 = 1 and y gives 1 - 2 * 600 / 600 = -1.
    const float corner[4] = {800, 600, 0, 1};
    float out[4];
    MakeOrthoProjection(0, 800, 600, 0).TransformVector4(corner, out);
    EXPECT_FLOAT_EQ(out[0], 1);
    EXPECT_FLOAT_EQ(out[1], -1);
}

TEST(Projection, HalfPixelFlagShiftsBeforeProjecting) {
    FlagDevice device(true);
    // The shift stands on the right and so acts in pixels, before the scaling. The reference has
    // no vertical flip although FlagDevice(true) sets upsideDown too.
    const glm::mat4 reference = glm::ortho(0.f, 800.f, 600.f, 0.f, 1.f, -1.f) *
                                glm::translate(glm::mat4(1), glm::vec3(-0.5f, -0.5f, 0));
    ExpectSame(MakeOrthoProjection(0, 800, 600, 0), reference);
    const float origin[4] = {0, 0, 0, 1};
    float out[4];
    MakeOrthoProjection(0, 800, 600, 0).TransformVector4(origin, out);
    // Half a pixel is 0.5 * 2 / 800 = 1/800 of clip space across and 1/600 down; y grows because
    // the projection turns it over.
    EXPECT_FLOAT_EQ(out[0], -1 - 1.f / 800);
    EXPECT_FLOAT_EQ(out[1], 1 + 1.f / 600);
}

TEST(ColorFunctions, MultiplyTruncatesAndLerpDropsAlpha) {
    EXPECT_EQ(MultiplyColors(0xFFFFFFFFu, 0x80123456u), 0x80123456u);
    // The top byte is 128 * 255 / 255 = 128, so 0x80 survives; dividing by 256 would truncate
    // 127.5 to 0x7F.
    EXPECT_EQ(MultiplyColors(0x80808080u, 0xFF000000u), 0x80000000u);
    // The factor is the share of the first colour: 255 * 0.25 = 63.75 becomes 0x3F and 255 * 0.75
    // = 191.25 becomes 0xBF. Rounding would give 0x40 for the first. The top byte is 0 although
    // both inputs have 0xFF there.
    EXPECT_EQ(LerpColorRGB(0xFFFF0000u, 0xFF0000FFu, 0.25f), 0x003F00BFu);
}

TEST(RandomFunctions, SequenceFollowsTheGenerator) {
    SeedRandom(0x12345678);
    uint32_t state = 0x12345678;
    for (int i = 0; i < 5; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on. The state advances
        // before a value is taken, so the seed itself is never returned. The mask keeps bits 10 to
        // 25 and removes the copies of the sign bit that the shift brings in.
        state = state * 214013u + 2531011u;
        EXPECT_EQ(NextRandom(), (int32_t(state) >> 10) & 0xFFFF);
    }
    for (int i = 0; i < 100; ++i) {
        // The bound lies above 32767, so a result squeezed into a signed 16-bit value would show
        // up as negative.
        const int32_t r = RandomBelow(40000);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 40000);
    }
}
