// Render settings of 3D models from their outfit, on a recording device: outline widths, toon
// ramps, scale, camera limits, ambient occlusion, the optional shaders and targets, and the
// passes a frame draws.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelCamera.h"
#include "graphics/models/TModelRegistry.h"
#include "platform/MessageLog.h"
#include "platform/ProjectRandom.h"
#include "tests/graphics/models/ModelFixtures.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives one model through its outfit: a test changes outfit values, calls Update so that the
// model takes them over, then reads the model's getters or the draws the device recorded. SetUp
// starts from an outfit with shadow, ambient occlusion, outline and toon shading all off, so an
// optional shader that a test finds comes from its own settings. Two tests call model setters
// directly and bypass the outfit. The registry hands out the model, and TearDown destroys it there
// while the recording device is still alive.
class ModelSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogLevel(2);
        outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
        outfit.SetInt(XmlId::OutfitModelScaleFactor, 100, 0);
        outfit.SetInt(XmlId::OutfitLightColor, 0xFFFFFF, 0);
        outfit.SetInt(XmlId::OutfitModelOutlineWidth, 1, 0);
        outfit.SetInt(XmlId::OutfitModelShadow, 0, 0);
        outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
        outfit.SetBool(XmlId::OutfitModelShowOutline, false, 0);
        outfit.SetBool(XmlId::OutfitModelUseToonShading, false, 0);
        path = ModelFixture("two_bones.gltf");
        model = TModelRegistry::Get()->Load(path, outfit, false);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use model without
        // checking it for null. TearDown still runs.
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(TModelRegistry::Get()->EnsureSetUp(path));
    }
    void TearDown() override {
        // Must come before the previous device is put back: fixture members outlive TearDown, so
        // the models go while the device they were set up on is still installed.
        TModelRegistry::DestroyAll();
        SetGraphicsSubSystem(previous);
    }
    size_t Passes(const char* shader) const { return device.DrawsWith(shader).size(); }

    // The device installs itself; the one before it comes back after the test.
    TGraphicsSubSystem* previous = GetGraphicsSubSystem();
    // Has to stay below previous. Members are initialised in order of declaration, and with the
    // two swapped previous would hold this device instead of the one before it.
    RecordingDevice device;
    TQuelvarineGame game;
    TQelObjRef outfit;
    wxString path;
    TModel3D* model = nullptr;
};

// The expected passes follow half the width, held between 5 and 50: 11 / 2 gives 5, 12 / 2 gives
// 6, and 500 stops at 50. The threshold is 1.807 for widths of 1 and below and 0.07 from 10
// upwards.
TEST_F(ModelSettingsTest, OutlineWidthGivesPassesAndThreshold) {
    struct Case {
        int32_t width, passes;
        float threshold;
    };
    for (const Case& c :
         {Case{0, 5, 1.807f}, Case{1, 5, 1.807f}, Case{-4, 5, 1.807f}, Case{10, 5, 0.07f}, Case{11, 5, 0.07f},
          Case{12, 6, 0.07f}, Case{100, 50, 0.07f}, Case{500, 50, 0.07f}}) {
        model->SetOutlineWidth(c.width);
        EXPECT_EQ(model->GetOutlinePasses(), c.passes) << c.width;
        EXPECT_NEAR(model->GetOutlineThreshold(), c.threshold, 1e-5f) << c.width;
    }
}

TEST_F(ModelSettingsTest, ToonRampHasOneBandPerLevel) {
    // The ramp has 128 texels of four floats, and the bands share the first 64. Four levels make
    // bands of 16 texels with the values 0, 1/3, 2/3 and 1; the loop checks the first and last
    // texel of each.
    const std::vector<float> four = TModel3D::MakeToonRamp(4);
    ASSERT_EQ(four.size(), 128u * 4);
    for (int t : {0, 15, 16, 31, 32, 47, 48, 63})
        EXPECT_NEAR(four[size_t(t) * 4], float(t / 16) / 3.0f, 1e-6f) << "texel " << t;
    EXPECT_EQ(four[64 * 4], 1.0f) << "texels past the bands stay white";
    EXPECT_EQ(four[63 * 4 + 3], 1.0f) << "alpha stays 1";
    // No levels, a negative count, or more levels than the 64 texels can hold leave the whole ramp
    // white.
    for (int levels : {0, 70, -2})
        for (float v : TModel3D::MakeToonRamp(levels))
            ASSERT_EQ(v, 1.0f) << levels;
    // One level cannot spread from 0 to 1: it is all shadow.
    const std::vector<float> one = TModel3D::MakeToonRamp(1);
    EXPECT_EQ(one[0], 0.0f);
    EXPECT_EQ(one[63 * 4], 0.0f);
}

TEST_F(ModelSettingsTest, ScaleFactorFromTheOutfit) {
    // The scale is percent / 100, so 250 gives 2.5. A negative percent falls back to 1, while 0 is
    // kept as a real scale of 0.
    for (const auto& [percent, scale] : {std::pair{-5, 1.0f}, {0, 0.0f}, {250, 2.5f}, {100, 1.0f}}) {
        outfit.SetInt(XmlId::OutfitModelScaleFactor, percent, 0);
        model->Update(0);
        EXPECT_EQ(model->GetScale(), scale) << percent;
        // Matters most at 0 percent, where a division by the scale would give infinity or NaN.
        EXPECT_TRUE(std::isfinite(model->GetShadowHalfSize())) << percent;
    }
}

TEST_F(ModelSettingsTest, ScaleZeroDrawsNothing) {
    outfit.SetInt(XmlId::OutfitModelScaleFactor, 0, 0);
    // A projected shadow is switched on as well, so the empty list also covers the shadow's
    // passes.
    outfit.SetInt(XmlId::OutfitModelShadow, 2, 0);
    model->Update(0);
    // Drops what setup and Update may have drawn, leaving only the draws of the call below.
    device.draws.clear();
    model->Draw(0, 0, nullptr);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(ModelSettingsTest, CameraAngleOutsideItsRangeWarnsAndStopsShortOfTheVertical) {
    LogFileCapture log;
    outfit.SetInt(XmlId::OutfitCameraAngle, 120, 0);
    outfit.SetInt(XmlId::OutfitCameraHeight, 0, 0);
    model->Update(0);
    EXPECT_TRUE(
        log.Contains("The value for VOutfitCameraAngle is out of the valid range [-90, 90]. The model might "
                     "not be visible."))
        << log.Text();
    EXPECT_FALSE(log.Contains("VOutfitCameraHeight"));
    // The reference camera stands at 89 degrees: an outfit angle of 120 ends up one degree short
    // of the limit named in the warning, not at 90 itself.
    TModelCamera at89(0, 89);
    const glm::mat4& view = model->GetCamera()->GetView();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(view[c][r], at89.GetView()[c][r], 1e-6f);
    EXPECT_NEAR(model->GetCamera()->GetProjection()[0][0], 1.7925909757614136f, 1e-6f);
}

TEST_F(ModelSettingsTest, AmbientOcclusionStrengthAndItsOwnRandomNumbers) {
    for (const auto& [percent, on, strength] : {std::tuple{0, false, 0.0f},
                                                {-10, false, 0.0f},
                                                {50, true, 250.0f},
                                                {100, true, 500.0f},
                                                {300, true, 500.0f}}) {
        // Strength is five times the percent, capped at 100 percent: 50 gives 250 and 300 gives
        // 500. Zero and below switch the effect off, and the strength is then not compared.
        model->SetAmbientOcclusion(percent);
        EXPECT_EQ(model->HasAmbientOcclusion(), on) << percent;
        if (on) { EXPECT_EQ(model->GetAmbientOcclusionStrength(), strength) << percent; }
    }
    // Switching ambient occlusion on makes the noise texture without moving the project's sequence.
    SeedProjectRandom(77);
    const int32_t expected = ProjectRandom();
    // Back to the same seed, so the next project number should again be expected. Had Update drawn
    // even one number from this sequence, the last line would see a later one.
    SeedProjectRandom(77);
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 60, 0);
    model->Update(0);
    // Without this check the comparison below would also pass if ambient occlusion had never been
    // switched on.
    ASSERT_NE(model->GetShader(TModel3D::kAmbientOcclusion), nullptr);
    EXPECT_EQ(ProjectRandom(), expected);
}

TEST_F(ModelSettingsTest, OptionalShadersFollowTheOutfitAndAFailureStopsTheUpdate) {
    outfit.SetInt(XmlId::OutfitModelShadow, 1, 0);
    outfit.SetBool(XmlId::OutfitModelUseToonShading, true, 0);
    model->Update(90);
    EXPECT_NE(model->GetShader(TModel3D::kBlobShadow), nullptr);
    EXPECT_NE(model->GetShader(TModel3D::kToon), nullptr);
    EXPECT_NE(model->GetToonRamp(), nullptr);
    // Shadow 1 uses the blob shader, 2 the projected and geometry-only ones. Update has to release
    // what the new setting no longer needs as well as create what it does.
    outfit.SetInt(XmlId::OutfitModelShadow, 2, 0);
    outfit.SetBool(XmlId::OutfitModelUseToonShading, false, 0);
    model->Update(90);
    EXPECT_EQ(model->GetShader(TModel3D::kBlobShadow), nullptr);
    EXPECT_NE(model->GetShader(TModel3D::kProjectedShadow), nullptr);
    EXPECT_NE(model->GetShader(TModel3D::kGeometryOnly), nullptr);
    EXPECT_EQ(model->GetShader(TModel3D::kToon), nullptr);

    // Set before the outline is switched on, because the shader is created during the next Update.
    device.failingShaders.insert("3d_edge.bin");
    outfit.SetBool(XmlId::OutfitModelShowOutline, true, 0);
    // Requested in the same Update as the failing edge shader. Its shader staying null shows that
    // the edge shader comes first and that its failure ends the update.
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 50, 0);
    LogFileCapture log;
    model->Update(90);
    EXPECT_TRUE(log.Contains("Error creating shader m_pEdgeDetectionShader for model")) << log.Text();
    EXPECT_EQ(model->GetShader(TModel3D::kAmbientOcclusion), nullptr)
        << "the update ended at the failed shader";
}

TEST_F(ModelSettingsTest, FrameDrawsOneEdgeAndOneBlurPassUpToWidthElevenAndRestoresTheTarget) {
    outfit.SetBool(XmlId::OutfitModelShowOutline, true, 0);
    outfit.SetInt(XmlId::OutfitModelOutlineWidth, 11, 0);
    outfit.SetInt(XmlId::OutfitModelShadow, 1, 0);
    model->Update(0);
    std::unique_ptr<TFramebuffer> scene(device.CreateFramebuffer());
    scene->Create(false, false, false, 64, 64, false);
    // Stands for the caller's target. The frame may bind other targets for its passes, but this
    // one must be bound again when Draw returns.
    scene->Bind();
    device.draws.clear();
    model->Draw(500, 0, nullptr);
    EXPECT_EQ(device.GetCurrentFramebuffer(), scene.get());
    EXPECT_EQ(Passes("3d_edge.bin"), 1u);
    EXPECT_EQ(Passes("3d_blur.bin"), 1u);
    EXPECT_EQ(Passes("3d_dilation.bin"), 0u);
    EXPECT_EQ(Passes("3d_blobshadow.bin"), 1u);
    EXPECT_EQ(Passes("3d_normal.bin"), 1u);
    EXPECT_EQ(Passes("3d_diffuse.bin"), 1u);
    EXPECT_EQ(device.blend[0], 5);
    EXPECT_EQ(device.blend[1], 6);

    // Each width step past 11 adds one dilation pass.
    outfit.SetInt(XmlId::OutfitModelOutlineWidth, 16, 0);
    model->Update(0);
    // Emptied again, or the counts would include the first frame.
    device.draws.clear();
    model->Draw(500, 0, nullptr);
    // With half the width as passes, 16 gives 8. Width 11 has 5 passes and draws no dilation, so 8
    // - 5 = 3 remain.
    EXPECT_EQ(Passes("3d_dilation.bin"), 3u);
}

TEST_F(ModelSettingsTest, ScreenRectangleStaysInsideTheObjectsRectangle) {
    model->Update(0);
    // Different x and y offsets make a mix-up of the axes show: the right edge is 500, the bottom
    // edge 450.
    const TRect object(100, 50, 400, 400);
    const TRect rect = model->GetScreenRect(object);
    EXPECT_GE(rect.x, object.x);
    EXPECT_GE(rect.y, object.y);
    EXPECT_LE(rect.x + rect.width, object.x + object.width);
    EXPECT_LE(rect.y + rect.height, object.y + object.height);
    const float* bounds = model->GetProjectedBounds();
    EXPECT_LT(bounds[0], bounds[2]);
    // The vertical pair is stored larger value first, the opposite of the horizontal pair.
    EXPECT_LT(bounds[3], bounds[1]);
    const wxPoint origin = model->GetOriginOnTarget();
    EXPECT_GT(origin.x, 0);
    EXPECT_LT(origin.x, TModel3D::kTargetSize);
}

} // namespace
