// Skeletons of both file versions drawn by the real renderer (Mesa's software OpenGL): the
// region and the animated mesh land on the expected pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/Matrix3.h"
#include "graphics/bones/BonesSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "tests/graphics/bones/BonesFixtures.h"
#include "tests/graphics/gl/RendererPicturesGLTest.h"

namespace {

class BonesDrawGLTest : public RendererPicturesGLTest, public ::testing::WithParamInterface<const char*> {
protected:
    BonesDrawGLTest() : RendererPicturesGLTest(false) {}
    void TearDown() override {
        system.reset();
        RendererPicturesGLTest::TearDown();
    }

    // The window after one frame with the figure at (32, 32), "wave" at the time.
    std::vector<uint8_t> FrameAt(float time) {
        const int32_t instance = system->StartAnimation("wave", true);
        system->SetInstanceTime(instance, time, true);
        system->SetPosition(instance, 32, 32);
        renderer->BeginFrame(true, 0);
        system->Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
        renderer->EndFrame(false, true);
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = renderer->ReadScreenPixels(w, h, true);
        std::vector<uint8_t> rows(size_t(w) * size_t(h) * 3);
        for (int32_t y = 0; y < h; ++y)
            std::copy(bottomUp + size_t(h - 1 - y) * w * 3, bottomUp + size_t(h - y) * w * 3,
                      rows.begin() + ptrdiff_t(y) * w * 3);
        width = w;
        renderer->Present();
        system->FreeInstance(instance);
        return rows;
    }
    void ExpectAt(const std::vector<uint8_t>& screen, int32_t x, int32_t y, int r, int g, int b) {
        const uint8_t* p = &screen[(size_t(y) * size_t(width) + size_t(x)) * 3];
        EXPECT_NEAR(p[0], r, 2) << "red at " << x << "," << y;
        EXPECT_NEAR(p[1], g, 2) << "green at " << x << "," << y;
        EXPECT_NEAR(p[2], b, 2) << "blue at " << x << "," << y;
    }

    std::unique_ptr<BonesSystem> system;
    int32_t width = 0;
};

TEST_P(BonesDrawGLTest, TheFigureDrawsItsBodyAndItsWavingFlag) {
    const std::string version = GetParam();
    system = LoadBonesFixture("figure-" + version + ".json", "figure-" + version + ".atlas");
    // The body: red, 20 x 10 around (32, 32); the flag: blue, 8 x 8, 10 to 18 above it.
    const std::vector<uint8_t> start = FrameAt(0);
    ExpectAt(start, 32, 32, 255, 0, 0);
    ExpectAt(start, 23, 28, 255, 0, 0);
    ExpectAt(start, 41, 36, 255, 0, 0);
    ExpectAt(start, 32, 18, 0, 0, 255);
    ExpectAt(start, 29, 15, 0, 0, 255);
    ExpectAt(start, 32, 25, 0, 0, 0); // between the two
    ExpectAt(start, 44, 32, 0, 0, 0);
    ExpectAt(start, 5, 5, 0, 0, 0);
    // Half-way through "wave" the flag has moved 5 pixels to the right.
    const std::vector<uint8_t> moved = FrameAt(0.5f);
    ExpectAt(moved, 29, 18, 0, 0, 0);
    ExpectAt(moved, 38, 18, 0, 0, 255);
    ExpectAt(moved, 32, 32, 255, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, BonesDrawGLTest, ::testing::Values("4x", "3.8"), [](const auto& info) {
    return std::string(info.param) == "4x" ? "Version4" : "Version38";
});

} // namespace
