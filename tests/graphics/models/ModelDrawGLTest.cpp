// 3D models drawn by Mesa's software OpenGL: the two-bone figure with its blob shadow, ambient
// occlusion and outline matches its golden picture (without occlusion, every pixel of it), the
// caller's target, viewport and blending survive a frame, and clicks hit the model's drawn
// pixels only.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelRegistry.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/graphics/models/ModelFixtures.h"

namespace {

// The outfit object carries the look of the model, and the models are loaded with it. Tests change
// its settings first, then load, draw into the model's own target and read that back, while a
// separate target plays the caller's.
class ModelDrawGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
        // The settings below are a base with shadow, outline and ambient occlusion all switched
        // on. A test that needs repeatable pixels or plain material colours turns off what
        // disturbs it.
        outfit.SetInt(XmlId::OutfitModelScaleFactor, 100, 0);
        outfit.SetInt(XmlId::OutfitCameraAngle, 10, 0);
        outfit.SetInt(XmlId::OutfitCameraHeight, 0, 0);
        outfit.SetFloat(XmlId::OutfitLightPosX, 2, 0);
        outfit.SetFloat(XmlId::OutfitLightPosY, -3, 0);
        outfit.SetFloat(XmlId::OutfitLightPosZ, 4, 0);
        outfit.SetInt(XmlId::OutfitLightColor, 0xC0C0C0, 0);
        outfit.SetInt(XmlId::OutfitAmbientLightColor, 0x404040, 0);
        outfit.SetInt(XmlId::OutfitModelShadow, 1, 0);
        outfit.SetInt(XmlId::OutfitModelShadowVisibility, 80, 0);
        outfit.SetBool(XmlId::OutfitModelShowOutline, true, 0);
        outfit.SetInt(XmlId::OutfitModelOutlineColor, 0x0000FF, 0);
        outfit.SetInt(XmlId::OutfitModelOutlineWidth, 14, 0);
        outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 40, 0);
        path = ModelFixture("static_box.gltf");
    }
    // Models go before the base class's tear-down, because their targets and buffers belong to the
    // device it provides.
    void TearDown() override {
        TModelRegistry::DestroyAll();
        GLTest::TearDown();
    }
    // Returns null for a file that is already set up, since EnsureSetUp reports false when it has
    // nothing to do. A test that wants the same file again, for instance with other settings, must
    // call DestroyAll in between.
    TModel3D* Model(const wxString& file) {
        TModel3D* model = TModelRegistry::Get()->Load(file, outfit, false);
        if (!model || !TModelRegistry::Get()->EnsureSetUp(file)) return nullptr;
        model->Update(30);
        return model;
    }
    int32_t DrawnPixels(TModel3D& model) {
        // ReadAll is given no size, so the buffer must hold the whole target at four bytes a
        // pixel.
        std::vector<uint8_t> rgba(size_t(TModel3D::kTargetSize) * TModel3D::kTargetSize * 4);
        TFramebuffer* previous = Device().GetCurrentFramebuffer();
        model.GetMainTarget()->Bind();
        model.GetMainTarget()->ReadAll(rgba.data());
        // Puts the caller's target back, so counting pixels does not disturb a test that goes on
        // drawing or checking state.
        if (previous) previous->Bind();
        int32_t drawn = 0;
        // Starts at byte 3 and steps by 4 to look at alpha alone; values up to 16 count as not
        // drawn.
        for (size_t i = 3; i < rgba.size(); i += 4)
            drawn += rgba[i] > 16;
        return drawn;
    }

    // Declared before outfit, so the reference is destroyed before the game that holds its object.
    TQuelvarineGame game;
    TQelObjRef outfit;
    wxString path;
};

TEST_F(ModelDrawGLTest, FigureWithShadowOcclusionAndOutlineMatchesItsGoldenPicture) {
    TModel3D* model = Model(ModelFixture("two_bones.gltf"));
    ASSERT_NE(model, nullptr);
    auto target = Target(kWindowSize, kWindowSize);
    // Time 370 falls between two keys, so the golden picture also depends on interpolation: the
    // root is turned by 33.3 degrees and the tip raised by 0.37.
    model->Draw(370, 1000, nullptr);
    // Draw gives the caller's target back, so the model's own has to be bound again before it is
    // read.
    model->GetMainTarget()->Bind();
    const std::vector<uint8_t> rgb =
        ReadFramebufferRgb(*model->GetMainTarget(), TModel3D::kTargetSize, TModel3D::kTargetSize);
    // Ambient occlusion samples random directions, so a few pixels may differ between runs.
    ExpectMatchesGoldenPng(rgb, TModel3D::kTargetSize, TModel3D::kTargetSize,
                           std::string(QEL_TEST_DATA) + "/graphics/models/two_bones_golden.png", 6000);
}

// The outline passes and the resolve keep to the posed figure's and its shadow's area; an area
// cut too small clips the contour or the shadow. Without occlusion the frame is the same in
// every run, so every pixel must match.
TEST_F(ModelDrawGLTest, PosedFigureMatchesItsGoldenPictureExactly) {
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
    // Each effect is drawn without the other: a thin outline, a wide one that needs far more room
    // around the figure, and the shadow with no outline to hide a clipped edge.
    const struct {
        int32_t outlineWidth;
        int32_t shadow;
        const char* golden;
    } cases[] = {{3, 0, "two_bones_outline3_golden.png"},
                 {20, 0, "two_bones_outline20_golden.png"},
                 {0, 1, "two_bones_shadow_golden.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        outfit.SetBool(XmlId::OutfitModelShowOutline, c.outlineWidth > 0, 0);
        outfit.SetInt(XmlId::OutfitModelOutlineWidth, c.outlineWidth, 0);
        outfit.SetInt(XmlId::OutfitModelShadow, c.shadow, 0);
        TModel3D* model = Model(ModelFixture("two_bones.gltf"));
        ASSERT_NE(model, nullptr);
        auto target = Target(kWindowSize, kWindowSize);
        model->Draw(370, 1000, nullptr);
        model->GetMainTarget()->Bind();
        const std::vector<uint8_t> rgb =
            ReadFramebufferRgb(*model->GetMainTarget(), TModel3D::kTargetSize, TModel3D::kTargetSize);
        ExpectMatchesGoldenPng(rgb, TModel3D::kTargetSize, TModel3D::kTargetSize,
                               std::string(QEL_TEST_DATA) + "/graphics/models/" + c.golden, 0);
        // Without this the next round would get the same model back from Load, already set up, and
        // Model would return null.
        TModelRegistry::DestroyAll();
    }
}

// A frame's clears cover only what the frame before drew: a second frame, of another pose and
// with another clear colour, is pixel for pixel what a model drawing that frame first shows.
TEST_F(ModelDrawGLTest, ALaterFrameMatchesTheSameFrameDrawnFirst) {
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
    // The pairs mix no outline, thin and wide outlines with different shadows, as each changes how
    // much of the target the first frame leaves to be cleared. The last two also clear to a red
    // that is not blank.
    const struct {
        int32_t outlineWidth;
        int32_t shadow;
        float red;
    } cases[] = {{3, 0, 0}, {20, 1, 0}, {0, 2, 0}, {14, 2, 0.25f}, {0, 1, 0.5f}};
    // A negative firstTime means no earlier frame, so the pose at 900 is the first thing the model
    // draws. Otherwise the pose at firstTime is drawn before it on the same target.
    auto frame = [&](int32_t firstTime, float red) {
        TModel3D* model = Model(ModelFixture("two_bones.gltf"));
        EXPECT_NE(model, nullptr);
        // ASSERT cannot be used in a lambda that returns a value, so a missing model is recorded
        // as a failure above and an empty picture is returned.
        if (!model) return std::vector<uint8_t>();
        auto target = Target(kWindowSize, kWindowSize);
        if (firstTime >= 0) model->Draw(firstTime, 1000, nullptr);
        // Set after the first frame, so the second one meets a target that was cleared to another
        // colour. It is put back to zero straight after the draw, before later work can clear with
        // it.
        Device().SetClearColor(red, 0, 0, 0);
        model->Draw(900, 1000, nullptr);
        Device().SetClearColor(0, 0, 0, 0);
        std::vector<uint8_t> rgba(size_t(TModel3D::kTargetSize) * TModel3D::kTargetSize * 4);
        model->GetMainTarget()->Bind();
        model->GetMainTarget()->ReadAll(rgba.data());
        // Cleared to nothing, the target says where its colour can be, and is blank elsewhere.
        int32_t area[4];
        // With a red clear colour the whole target holds colour, so no content area can be named;
        // the call returns false and area is not read.
        EXPECT_EQ(model->GetMainTarget()->GetContentArea(area), red == 0);
        if (red == 0) {
            size_t outside = 0;
            for (int32_t y = 0; y < TModel3D::kTargetSize; ++y)
                for (int32_t x = 0; x < TModel3D::kTargetSize; ++x) {
                    // The area is x, y, width and height with the far edges excluded: x 10 with
                    // width 5 covers columns 10 to 14.
                    if (x >= area[0] && x < area[0] + area[2] && y >= area[1] && y < area[1] + area[3]) continue;
                    const uint8_t* p = &rgba[(size_t(y) * TModel3D::kTargetSize + x) * 4];
                    // Joining the four bytes with OR finds a pixel that has anything in it, even
                    // colour under zero alpha.
                    outside += (p[0] | p[1] | p[2] | p[3]) != 0;
                }
            EXPECT_EQ(outside, 0u);
        }
        TModelRegistry::DestroyAll();
        return rgba;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outlineWidth << " " << c.shadow << " " << c.red);
        outfit.SetBool(XmlId::OutfitModelShowOutline, c.outlineWidth > 0, 0);
        outfit.SetInt(XmlId::OutfitModelOutlineWidth, c.outlineWidth, 0);
        outfit.SetInt(XmlId::OutfitModelShadow, c.shadow, 0);
        // Both calls start from a freshly imported model, because frame ends with DestroyAll. The
        // first picture holds the pose at 900 alone, the second the same pose after one at 370.
        const std::vector<uint8_t> first = frame(-1, c.red), later = frame(370, c.red);
        ASSERT_EQ(first.size(), later.size());
        size_t differing = 0;
        // Counts differing bytes, not pixels, so a pixel wrong in three channels adds 3; the
        // expected count is 0 either way.
        for (size_t i = 0; i < first.size(); ++i) differing += first[i] != later[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(ModelDrawGLTest, FrameLeavesTheCallersTargetViewportAndBlendingAsTheyWere) {
    TModel3D* model = Model(path);
    ASSERT_NE(model, nullptr);
    auto target = Target(kWindowSize, kWindowSize);
    // Set before the draw to something recognisable, because drawing a model needs blend settings
    // of its own.
    Device().SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, 0, 0);
    model->Draw(0, 0, nullptr);
    EXPECT_EQ(Device().GetCurrentFramebuffer(), target.get());
    GLint viewport[4] = {};
    // Asks OpenGL itself rather than the device, so a device record that has drifted from the real
    // state would show up.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWindowSize);
    EXPECT_EQ(viewport[3], kWindowSize);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Guards against an empty success: a frame that drew nothing would also leave the state alone.
    EXPECT_GT(DrawnPixels(*model), 1000);
}

// The material's texture is sampled at the model's texture coordinates: both halves of the
// red and blue picture show on the drawn box, and without the texture neither colour does.
TEST_F(ModelDrawGLTest, AMaterialsTextureReachesTheDrawnPixels) {
    // Shadow, outline and occlusion would add colours of their own or darken the texture, so the
    // counts below need them off.
    outfit.SetInt(XmlId::OutfitModelShadow, 0, 0);
    outfit.SetBool(XmlId::OutfitModelShowOutline, false, 0);
    outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
    for (const bool textured : {true, false}) {
        SCOPED_TRACE(textured);
        const wxString file = ModelFixture("textured_box.gltf");
        // Loaded by hand instead of through Model, since the texture paths must be set after the
        // import and before the set-up that loads the textures.
        TModel3D* model = TModelRegistry::Get()->Load(file, outfit, false);
        ASSERT_NE(model, nullptr);
        model->SetTexturePaths(textured ? TStringList{TUtf8String(ModelFixture("textured_box.png"))}
                                        : TStringList{});
        ASSERT_TRUE(TModelRegistry::Get()->EnsureSetUp(file));
        EXPECT_EQ(model->HasTexture(0), textured);
        model->Update(30);
        auto target = Target(kWindowSize, kWindowSize);
        model->Draw(0, 0, nullptr);
        std::vector<uint8_t> rgba(size_t(TModel3D::kTargetSize) * TModel3D::kTargetSize * 4);
        model->GetMainTarget()->Bind();
        model->GetMainTarget()->ReadAll(rgba.data());
        target->Bind();
        int32_t red = 0, blue = 0, drawn = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            // Leaves out the see-through edge pixels, whose colour is mixed with the background.
            if (rgba[i + 3] < 200) continue;
            ++drawn;
            // A pixel is red when it is bright enough and red outweighs the rest by more than
            // three to one. (150, 20, 10) passes because 150 > 3 * 31; (150, 40, 20) fails because
            // 3 * 61 is 183.
            red += rgba[i] > 40 && rgba[i] > 3 * (rgba[i + 1] + rgba[i + 2] + 1);
            blue += rgba[i + 2] > 40 && rgba[i + 2] > 3 * (rgba[i] + rgba[i + 1] + 1);
        }
        EXPECT_GT(drawn, 1000);
        if (textured) {
            // Each colour must fill more than a fifth of the drawn pixels. Swapped or constant
            // texture coordinates could leave a few stray pixels of a colour, but not that share
            // of both.
            EXPECT_GT(red, drawn / 5) << drawn;
            EXPECT_GT(blue, drawn / 5) << drawn;
        } else {
            EXPECT_EQ(red + blue, 0) << drawn;
        }
        TModelRegistry::DestroyAll();
    }
}

// Shadow and outline are still on here, so this also shows that they leave no pixel when the model
// itself has no size.
TEST_F(ModelDrawGLTest, ScaleZeroLeavesTheTargetEmpty) {
    outfit.SetInt(XmlId::OutfitModelScaleFactor, 0, 0);
    TModel3D* model = Model(path);
    ASSERT_NE(model, nullptr);
    auto target = Target(kWindowSize, kWindowSize);
    model->Draw(0, 0, nullptr);
    EXPECT_EQ(DrawnPixels(*model), 0);
}

TEST_F(ModelDrawGLTest, ClickHitsTheModelsPixelsAndMissesBesideThem) {
    TModel3D* model = Model(path);
    ASSERT_NE(model, nullptr);
    TModelAnimation* animation = model->GetAnimation(0);
    auto target = Target(kWindowSize, kWindowSize);
    // Must come before the hit tests, which go by the pixels of the last drawn frame.
    animation->Render(0, 0, nullptr);
    // The object's rectangle shows the whole target at half size.
    const TRect object(0, 0, TModel3D::kTargetSize / 2, TModel3D::kTargetSize / 2);
    const float* bounds = model->GetProjectedBounds();
    // The bounds are fractions of the target: left, top, right, bottom. On an object 400 wide, 0.3
    // and 0.7 give the middle at 200.
    const int32_t centreX = int32_t((bounds[0] + bounds[2]) * 0.5f * float(object.width));
    const int32_t centreY = int32_t((bounds[1] + bounds[3]) * 0.5f * float(object.height));
    EXPECT_FALSE(animation->IsPointTransparent(wxPoint(centreX, centreY), object))
        << centreX << "," << centreY;
    const TRect around = model->GetScreenRect(object);
    EXPECT_LT(around.width, object.width);
    EXPECT_LT(around.height, object.height);
    // The rectangle holds every drawn pixel: the model's lowest and highest rows hit inside it.
    for (int32_t y = 0; y < object.height; y += 2) {
        const bool drawn = !animation->IsPointTransparent(wxPoint(centreX, y), object);
        // Checks one direction only: a drawn row must lie inside the rectangle, while an empty row
        // inside it is allowed, as the rectangle may have a margin.
        if (drawn) { EXPECT_TRUE(y >= around.y && y < around.y + around.height) << "row " << y; }
    }
    // Inside the rectangle but beside the model, so the answer has to come from the pixel and not
    // from the rectangle.
    EXPECT_TRUE(animation->IsPointTransparent(wxPoint(around.x + 2, around.y + 2), object));
    EXPECT_TRUE(animation->IsPointTransparent(wxPoint(5, 5), object));
    EXPECT_TRUE(animation->IsPointTransparent(wxPoint(-3, centreY), object)) << "outside the rectangle";
}

} // namespace
