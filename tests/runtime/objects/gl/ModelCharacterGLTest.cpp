// A character whose outfit shows a 3D model, on the real renderer: its running animation
// renders the model and draws it in the scene like a frame picture, and scene picking hits it
// on its drawn pixels only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelRegistry.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "platform/PathFunctions.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/ModelAnimationFunctions.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "runtime/scenes/ScenePicking.h"
#include "tests/graphics/gl/RendererPicturesGLTest.h"

namespace {

class ModelCharacterGLTest : public RendererPicturesGLTest {
protected:
    void SetUp() override {
        RendererPicturesGLTest::SetUp();
        SetAnimationMedia(&media);
    }
    void TearDown() override {
        for (size_t i = made.size(); i-- > 0;)
            registry.Destroy(made[i]);
        DeleteAllAnimations();
        TModelRegistry::DestroyAll();
        SetAnimationMedia(nullptr);
        RendererPicturesGLTest::TearDown();
    }
    uint32_t Make(int32_t parent) {
        registry.SetCreationParent(parent);
        const uint32_t e = registry.Create();
        registry.SetCreationParent(-1);
        registry.Emplace<RTransform>(e);
        registry.Emplace<RColor>(e, RColor{1.0f, 1.0f, 1.0f, 1.0f});
        registry.Emplace<ERenderable>(e);
        made.push_back(e);
        return e;
    }
    // A selectable character standing at (32, 56) in the model box of the model tests, its
    // 1024-pixel target shown at 6 %.
    uint32_t ModelCharacter(int32_t cameraHeight = 0) {
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        character.SetBool(XmlId::CharacterSelectable, true, 0);
        TQelObjRef outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
        outfit.SetPath(XmlId::OutfitModel,
                       FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/models/static_box.gltf"), 0);
        outfit.SetInt(XmlId::OutfitModelScaleFactor, 100, 0);
        outfit.SetInt(XmlId::OutfitCameraAngle, 0, 0);
        outfit.SetInt(XmlId::OutfitCameraHeight, cameraHeight, 0);
        outfit.SetInt(XmlId::OutfitLightColor, 0xFFFFFF, 0);
        outfit.SetInt(XmlId::OutfitAmbientLightColor, 0xFFFFFF, 0);
        outfit.SetInt(XmlId::OutfitModelShadow, 0, 0);
        outfit.SetBool(XmlId::OutfitModelShowOutline, false, 0);
        outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 0, 0);
        TQelObjRef data =
            game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
        data.SetInt(XmlId::AnimationModelAnimIndex, 0, 0);
        animation = StartAnimation(data, -1, false, 6, -1);
        EXPECT_TRUE(animation && animation->HasModelAnimation());
        animation->SetPositionAndSize(wxPoint(32, 56), -1);
        const uint32_t e = Make(int32_t(scene));
        registry.Emplace<EActive>(e);
        registry.Emplace<EInteractable>(e);
        registry.Emplace<EInteractWithAnimation>(e);
        registry.Emplace<TQuelvarineObject*>(e, character.Get());
        registry.Emplace<RAnimation>(e, RAnimation{animation});
        return e;
    }
    // Draws the scene once; returns red, green and blue at (x, y) from the top left.
    void DrawScene() {
        renderer->BeginFrame(true, 0);
        RenderEntity(scene);
        renderer->EndFrame(false, true);
        screen = renderer->ReadScreenPixels(width, height, true);
    }
    int Red(int32_t x, int32_t y) const {
        return screen[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3];
    }

    TEntityRegistry& registry = GetEntityRegistry();
    std::vector<uint32_t> made;
    TPictureAnimationMedia media;
    TQuelvarineGame game;
    uint32_t scene = Make(-1);
    TGAnimation* animation = nullptr;
    const uint8_t* screen = nullptr;
    int32_t width = 0, height = 0;
};

TEST_F(ModelCharacterGLTest, ModelIsDrawnAtTheCharactersPlaceAndPickedByItsPixels) {
    const uint32_t hero = ModelCharacter();
    DrawScene();
    const TRect frame = GetModelFrameRect(*animation);
    EXPECT_EQ(frame.width, 61);
    const TRect box = GetEntityAnimationRect(hero);
    EXPECT_GT(box.width, 0);
    EXPECT_LE(box.width, frame.width);
    // The red box stands over the position; the frame's corner stays empty.
    EXPECT_GT(Red(32, 50), 100);
    EXPECT_LT(Red(frame.x + 2, frame.y + 2), 20);
    EXPECT_EQ(GetEntityAt(scene, 32, 50, {}), int32_t(hero));
    EXPECT_EQ(GetEntityAt(scene, float(frame.x + 2), float(frame.y + 2), {}), -1)
        << "in the frame beside the model";
}

// A raised or lowered camera shows the model off centre in its picture. Its screen rectangle,
// worked out for the whole 1024-pixel picture, stands the margin of 25 above and below the rows
// that the drawn model covers on the screen (a screen row here is 1024 / 61 picture rows).
class ModelOffCentreGLTest : public ModelCharacterGLTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ModelOffCentreGLTest, TheScreenRectangleHoldsTheModelsDrawnRows) {
    const int32_t cameraHeight = GetParam();
    ModelCharacter(cameraHeight);
    DrawScene();
    // The frame moved into the window's corner, so that all of it is on the screen.
    const TRect placed = GetModelFrameRect(*animation);
    const wxPoint at = animation->state.GetPoint(XmlId::AnimationCurrentPosition);
    animation->SetPositionAndSize(wxPoint(at.x + 1 - placed.x, at.y + 1 - placed.y), -1);
    DrawScene();
    const TRect frame = GetModelFrameRect(*animation);
    ASSERT_EQ(frame.x, 1);
    ASSERT_EQ(frame.y, 1);
    int32_t top = height, bottom = -1;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (Red(x, y) > 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LE(top, bottom) << "the model is drawn";
    const float rowsPerPixel = float(TModel3D::kTargetSize) / float(frame.height);
    const float drawnTop = float(top - frame.y) * rowsPerPixel;
    const float drawnBottom = float(bottom + 1 - frame.y) * rowsPerPixel;
    const TRect rect = TransformModelRect(*animation, TRect(0, 0, TModel3D::kTargetSize, TModel3D::kTargetSize));
    EXPECT_NEAR(float(rect.y + 25), drawnTop, 2 * rowsPerPixel);
    EXPECT_NEAR(float(rect.y + rect.height - 25), drawnBottom, 2 * rowsPerPixel);
    if (cameraHeight != 0) {
        EXPECT_GT(std::fabs((drawnTop + drawnBottom) / 2 - float(TModel3D::kTargetSize) / 2), 100.0f)
            << "the model stands off centre";
    }
}

INSTANTIATE_TEST_SUITE_P(CameraHeights, ModelOffCentreGLTest, ::testing::Values(0, 90, -90));

} // namespace
