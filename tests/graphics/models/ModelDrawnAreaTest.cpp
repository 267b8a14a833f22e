// The covered area of a model's target: vertices placed by their bones as the shaders place
// them, the margin kept inside the target, and the whole target when a vertex is behind the eye.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "graphics/models/ModelDrawnArea.h"

namespace {

constexpr int32_t kSize = 1000;

void ExpectRect(const TRect& r, int32_t x, int32_t y, int32_t width, int32_t height) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

TEST(ModelDrawnAreaTest, UnskinnedVerticesSpanTheirProjectedBoxGrownByTheMargin) {
    ModelDrawnArea area;
    area.Reset();
    // x -0.5..0.5 and y -0.2..0.4 in device coordinates: pixels 250..750 and 400..700.
    const std::vector<float> positions = {-0.5f, -0.2f, 0, 1, 0.5f, 0.4f, 0, 1};
    area.AddMesh(positions, {}, nullptr, 0, glm::mat4(1.0f));
    ExpectRect(area.GetRect(3, kSize), 247, 397, 506, 306);
}

TEST(ModelDrawnAreaTest, BonesMoveTheVerticesByTheirWeights) {
    const glm::mat4 bones[2] = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 0))};
    const std::vector<float> positions = {0, 0, 0, 1, 0.1f, 0, 0, 1};
    // The first vertex is half on each bone (moved by 0.25); the second has no weights and stays.
    const std::vector<float> influences = {0, 1, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ModelDrawnArea area;
    area.Reset();
    area.AddMesh(positions, influences, glm::value_ptr(bones[0]), 2, glm::mat4(1.0f));
    ExpectRect(area.GetRect(1, kSize), 549, 499, 77, 2);
}

TEST(ModelDrawnAreaTest, EdgeCasesOfTheArea) {
    ModelDrawnArea area;
    area.Reset();
    ExpectRect(area.GetRect(5, kSize), 0, 0, 0, 0);
    // Beyond the target on every side: clamped to it.
    area.AddMesh({-3, -3, 0, 1, 4, 4, 0, 1}, {}, nullptr, 0, glm::mat4(1.0f));
    ExpectRect(area.GetRect(5, kSize), 0, 0, kSize, kSize);
    // Behind the eye the projection flips; only the whole target is safe.
    area.Reset();
    glm::mat4 flip(1.0f);
    flip[3][3] = -1.0f;
    area.AddMesh({0.1f, 0.1f, 0, 1}, {}, nullptr, 0, flip);
    ExpectRect(area.GetRect(0, kSize), 0, 0, kSize, kSize);
    area.Reset();
    area.AddMesh({0.1f, 0.1f, 0, 1, 0.2f, 0.2f, 0, 1}, {}, nullptr, 0, glm::mat4(1.0f));
    ExpectRect(area.GetRect(0, kSize), 550, 550, 50, 50);
}

TEST(ModelDrawnAreaTest, UnitedAreasHoldBothAndAnEmptyOneAddsNothing) {
    ExpectRect(ModelDrawnArea::Unite(TRect(10, 20, 5, 5), TRect(30, 0, 10, 10)), 10, 0, 30, 25);
    ExpectRect(ModelDrawnArea::Unite(TRect(0, 0, 0, 0), TRect(30, 0, 10, 10)), 30, 0, 10, 10);
    ExpectRect(ModelDrawnArea::Unite(TRect(10, 20, 5, 5), TRect(0, 0, 0, 0)), 10, 20, 5, 5);
}

} // namespace
