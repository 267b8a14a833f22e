// The editor's animation media: frames stay bare sprites (no picture is read), a skeleton comes
// from the skeleton cache and goes back to it with its animation, and without a graphics device
// a 3D model is neither loaded nor registered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/TEditableAnimation.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/bones/BonesSystemCache.h"
#include "graphics/models/TModelRegistry.h"
#include "platform/PathFunctions.h"

namespace {

// Creates animations in a real game with the editor's media installed and checks whether each ends
// up with pictures, a skeleton or a model. Each test hands Make a function that prepares the
// outfit; Make adds an animation with two frame paths and a model name, loads it, and returns it
// for the test to question. The installed media is global, so the fixture puts it in before each
// test and takes it out afterwards.
wxString Fixture(const std::string& relative) {
    return FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/" + relative);
}

class EditorAnimationMediaTest : public ::testing::Test {
protected:
    void SetUp() override { InstallEditorAnimationMedia(); }
    void TearDown() override {
        UninstallEditorAnimationMedia();
        EXPECT_EQ(GetAnimationMedia(), nullptr);
    }
    // An animation of a new outfit, with the outfit set up by the caller.
    std::unique_ptr<TEditableAnimation> Make(const std::function<void(const TQelObjRef&)>& setUp) {
        const TQelObjRef outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
        // The outfit must have its files before LoadFrames runs below, so the caller's function
        // comes first.
        setUp(outfit);
        const TQelObjRef animation =
            game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
        // Every test gets these same two frames, so only the outfit's files decide what else is
        // loaded.
        TSpriteList sprites(2);
        sprites[0].SetPath(u"gfx\\missing0.png");
        sprites[1].SetPath(u"gfx\\missing1.png");
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        animation.SetString(XmlId::AnimationModelName, wxString(u"wave"), 0);
        const TQelObjRef state = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
        auto editable = std::make_unique<TEditableAnimation>(state, animation);
        editable->LoadFrames();
        return editable;
    }

    TQuelvarineGame game;
};

TEST_F(EditorAnimationMediaTest, FramesStayBareSprites) {
    ASSERT_NE(GetAnimationMedia(), nullptr);
    auto animation = Make([](const TQelObjRef&) {});
    ASSERT_TRUE(animation->IsPictureAnimation());
    ASSERT_EQ(animation->GetFrameCount(), 2);
    AnimationPicture* frame = animation->GetFramePicture(0);
    EXPECT_TRUE(frame->EnsureLoaded()) << "nothing is read: a missing file is no failure";
    EXPECT_EQ(frame->GetSprite().GetPathRef().ToStdString(), "gfx\\missing0.png");
    EXPECT_EQ(frame->GetMemorySize(), 0);
}

TEST_F(EditorAnimationMediaTest, ASkeletonComesFromTheCacheAndGoesBackWithItsAnimation) {
    // The cache is shared by the whole process, so the test compares with the count found here
    // instead of assuming zero.
    const size_t systems = GetBonesSystemCache().GetSystemCount();
    {
        // The inner block destroys the animation at its end, which must happen before the last
        // count is taken.
        auto animation = Make([](const TQelObjRef& outfit) {
            outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String(Fixture("bones/figure-4x.json"))}, 0);
        });
        ASSERT_TRUE(animation->HasBonesAnimation());
        EXPECT_EQ(GetBonesSystemCache().GetSystemCount(), systems + 1);
    }
    EXPECT_EQ(GetBonesSystemCache().GetSystemCount(), systems);
}

TEST_F(EditorAnimationMediaTest, WithoutAGraphicsDeviceNoModelIsLoaded) {
    ASSERT_EQ(GetGraphicsSubSystem(), nullptr);
    const wxString model = Fixture("models/two_bones.gltf");
    auto animation = Make([&](const TQelObjRef& outfit) { outfit.SetPath(XmlId::OutfitModel, model, 0); });
    EXPECT_FALSE(animation->HasModelAnimation());
    // The registry is asked as well, since a refused load could still leave an entry behind.
    EXPECT_FALSE(TModelRegistry::Get()->Contains(model));
}

} // namespace
