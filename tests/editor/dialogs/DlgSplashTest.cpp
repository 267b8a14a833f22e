// The start-up splash: where its three layers are at given animation times, that it draws
// the three skin pictures and closes itself after about 125 drawings, and that a missing
// picture or a second splash closes at the first drawing.
#include <gtest/gtest.h>

#include "editor/dialogs/DlgSplash.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/UiScale.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

TEST(SplashAnimation, LayersFlyInFromThreeSidesAndFadeOutAgain) {
    const struct {
        float time;
        SplashLayerPose poses[3];
    } cases[] = {
        {0, {{0, -200, 0}, {-141, 141, 0}, {141, 141, 0}}},
        {1, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {1.6f, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        const auto poses = EvaluateSplash(c.time);
        for (size_t layer = 0; layer < 3; ++layer) {
            EXPECT_NEAR(poses[layer].x, c.poses[layer].x, 1e-3) << c.time << " layer " << layer;
            EXPECT_NEAR(poses[layer].y, c.poses[layer].y, 1e-3) << c.time << " layer " << layer;
            EXPECT_NEAR(poses[layer].opacity, c.poses[layer].opacity, 1e-3) << c.time << " layer " << layer;
        }
    }
    // Half-way the eased curve is well past half: sqrt(0.75) of the way.
    EXPECT_NEAR(EvaluateSplash(0.5f)[0].y, -200 + 200 * 0.8660254f, 1e-3);
    // The fade-out takes over the opacity from 1.3 s on.
    EXPECT_NEAR(EvaluateSplash(1.3f)[1].opacity, 1, 1e-3);
    EXPECT_LT(EvaluateSplash(1.45f)[1].opacity, 1);
}

class SplashWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetUiScale(1.0f);
        root.SetSize(1000, 800);
        skins.SetSkinDirectory("skin/");
        SplashElapsedTime() = 0;
    }
    void TearDown() override { SplashElapsedTime() = 0; }
    // Drawings until the splash has left the root's layers.
    int DrawUntilClosed(DlgSplash* splash) {
        int drawings = 0;
        while (root.HasLayer(splash) && drawings < 1000) {
            root.Draw();
            ++drawings;
        }
        return drawings;
    }

    RecordingGraphics graphics;
    SkinManager skins;
    BaseContainer root;
};

TEST_F(SplashWindow, DrawsTheThreeLogoPicturesAndClosesItselfAfterAboutTwoSeconds) {
    for (const char* name : {"skin/logo p1.png", "skin/logo p2.png", "skin/logo p3.png"})
        graphics.pictureSizes[name] = {300, 300};
    auto* splash = new DlgSplash;
    splash->Show(&root);
    // Centred in the root: 300 x 300 at (350, 250).
    root.Draw();
    EXPECT_NE(std::find(graphics.calls.begin(), graphics.calls.end(),
                        "picture 350 50 300 300 from 0 0 300 300 16777215 0 program 0"),
              graphics.calls.end());
    EXPECT_NE(std::find(graphics.calls.begin(), graphics.calls.end(),
                        "picture 209 391 300 300 from 0 0 300 300 16777215 0 program 0"),
              graphics.calls.end());
    EXPECT_TRUE(root.NeedsRedraw());
    const int drawings = 1 + DrawUntilClosed(splash);
    EXPECT_GE(drawings, 124);
    EXPECT_LE(drawings, 126);

    // A second splash of the same run finds the time used up.
    auto* second = new DlgSplash;
    second->Show(&root);
    EXPECT_EQ(DrawUntilClosed(second), 1);
}

TEST_F(SplashWindow, AMissingLogoPictureClosesTheSplashWithoutDrawing) {
    graphics.pictureSizes["skin/logo p1.png"] = {300, 300};
    auto* splash = new DlgSplash;
    splash->Show(&root);
    EXPECT_EQ(DrawUntilClosed(splash), 1);
    for (const std::string& call : graphics.calls)
        EXPECT_NE(call.rfind("picture", 0), 0u) << call;
    EXPECT_EQ(SplashElapsedTime(), 0);
}

} // namespace
