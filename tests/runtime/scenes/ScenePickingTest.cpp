/*
 * Builds scenes of a few entities and checks which one GetEntityAt finds under a point. Active,
 * interactable children of the scene are candidates; an area is hit through its polygons, a
 * character through the opaque pixels of its frame or the bounds of its skeleton, and the highest
 * z order wins. The fixture's helpers put together the components each kind needs, and the tests
 * then take single ones away to see the entity drop out. Turning screen points into scene points
 * and listing the interactive objects are checked on the same fixture.
 */
#include "runtime/scenes/ScenePicking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "platform/PathFunctions.h"
#include "tests/runtime/objects/EntityFixture.h"

namespace {

class ScenePickingTest : public EntityTest {
protected:
    void SetUp() override {
        RegisterComponentHooks(registry);
        // Must be set before the helpers start an animation, since the frame picture they fill
        // comes from it.
        SetAnimationMedia(&media);
        scene = Make();
    }
    void TearDown() override {
        EntityTest::TearDown();
        // The animations are deleted while their media is still set. The pointer is cleared last
        // because media is a member and goes with the fixture after this method.
        DeleteAllAnimations();
        SetAnimationMedia(nullptr);
    }
    uint32_t Area(float z, TRect r) {
        const uint32_t e = Make(int32_t(scene), z);
        registry.Emplace<EActive>(e);
        registry.Emplace<EInteractable>(e);
        // The rectangle's four corners as a single polygon; the component takes the rectangle
        // itself as well.
        auto* polygons = new TPolygonSet{{{r.x, r.y}, {r.GetRight(), r.y}, {r.GetRight(), r.GetBottom()},
                                          {r.x, r.GetBottom()}}};
        registry.Emplace<EInteractionArea>(e, {polygons, r});
        return e;
    }
    // A character showing an 8 x 4 frame at (0, 0) whose left half is transparent.
    uint32_t Character(float z, bool selectable, float size = 100) {
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        // The flag is read from the data object, which the entity reaches through its
        // TQuelvarineObject pointer.
        character.SetBool(XmlId::CharacterSelectable, selectable, 0);
        TQelObjRef outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
        TQelObjRef data = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
        TSpriteList sprites(1);
        sprites[0].SetPath(u"frame.png");
        sprites[0].SetSize(8, 4);
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        TGAnimation* animation = StartAnimation(data, -1, false, size, -1);
        // The current picture is the frame whose pixels are replaced, so no image file is needed.
        auto* frame = dynamic_cast<TAnimationFramePicture*>(animation->GetCurrentPicture());
        // Four bytes a pixel with alpha last: 8 * 4 * 4 = 128 bytes, first all opaque white. The
        // loop then clears the alpha for x from 0 to 3. The bytes are a member so that the pointer
        // given to SetPixels outlives this call; a second character writes the same values into
        // the same buffer.
        frameBytes.assign(8 * 4 * 4, 0xFF);
        for (size_t row = 0; row < 4; ++row)
            for (size_t x = 0; x < 4; ++x) frameBytes[(row * 8 + x) * 4 + 3] = 0;
        frame->picture.SetPixels(frameBytes.data(), 8, 4, 4);
        frame->picture.CreateTexture(true);

        const uint32_t e = Make(int32_t(scene), z);
        registry.Emplace<EActive>(e);
        registry.Emplace<EInteractable>(e);
        // Has the entity picked by what its animation shows, which is why it gets no interaction
        // area here.
        registry.Emplace<EInteractWithAnimation>(e);
        registry.Emplace<TQuelvarineObject*>(e, character.Get());
        registry.Emplace<RAnimation>(e, RAnimation{animation});
        return e;
    }

    // A character whose standing animation plays on the figure skeleton of the skeleton tests,
    // placed with its root at (100, 100): body 90..110 x 95..105, flag 96..104 x 82..90.
    uint32_t SkeletalCharacter(float size) {
        // Built like the picture character: the character owns an outfit, and the outfit owns the
        // standing animation. The model file is named by both the outfit and the animation.
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        character.SetBool(XmlId::CharacterSelectable, true, 0);
        TQelObjRef outfit = game.CreateObject(TableId::Outfits, character, XmlId::CharacterOutfits, false);
        const wxString file = FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/bones/figure-4x.json");
        outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String(file)}, 0);
        TQelObjRef data = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitStandingAnimations, false);
        data.SetString(XmlId::AnimationModelName, wxString(u"wave"), 0);
        data.SetPath(XmlId::AnimationModelFile, file, 0);
        data.SetPoint(XmlId::AnimationPosition, wxPoint(100, 100), 0);
        TGAnimation* animation = StartAnimation(data, -1, false, size, -1);
        EXPECT_TRUE(animation && animation->HasBonesAnimation());
        animation->DrawBones(Matrix3::Identity(), 1, 0xFFFFFF, true);
        const uint32_t e = Make(int32_t(scene), 1);
        registry.Emplace<EActive>(e);
        registry.Emplace<EInteractable>(e);
        registry.Emplace<EInteractWithAnimation>(e);
        registry.Emplace<TQuelvarineObject*>(e, character.Get());
        registry.Emplace<RAnimation>(e, RAnimation{animation});
        return e;
    }

    RecordingPictureRenderer renderer;
    TPictureAnimationMedia media;
    TQuelvarineGame game;
    uint32_t scene = 0;
    std::vector<uint8_t> frameBytes;
};

} // namespace

TEST_F(ScenePickingTest, HighestZOrderWinsWhateverTheWalk) {
    // The areas span 0 to 100 and 50 to 150, so (60, 60) lies in both and (120, 120) only in the
    // lower one.
    const uint32_t high = Area(5, {0, 0, 100, 100});
    const uint32_t low = Area(3, {50, 50, 100, 100});
    EXPECT_EQ(GetEntityAt(scene, 60, 60, {}), int32_t(high));
    EXPECT_EQ(GetEntityAt(scene, 120, 120, {}), int32_t(low));
    EXPECT_EQ(GetEntityAt(scene, 500, 500, {}), -1);
    // Equal z orders: the first met stays.
    registry.Get<EParent>(low).zOrder = 5;
    EXPECT_EQ(GetEntityAt(scene, 60, 60, {}), int32_t(high));
    // Inactive, foreign and filtered-out areas do not count.
    registry.Remove<EActive>(high);
    EXPECT_EQ(GetEntityAt(scene, 60, 60, {}), int32_t(low));
    // The first flag lets areas through, the second characters, and the number excludes one
    // entity, with -1 for none. The empty braces used elsewhere filter nothing out.
    EXPECT_EQ(GetEntityAt(scene, 60, 60, {false, true, -1}), -1);
    // A new entity without children stands for another scene; the areas belong to the first one.
    EXPECT_EQ(GetEntityAt(Make(), 60, 60, {}), -1);
}

TEST_F(ScenePickingTest, CharactersArePickedByOpaqueFramePixels) {
    const uint32_t hero = Character(1, true);
    // x = 6 is in the opaque half, which covers 4 to 7, and x = 1 in the transparent one. At size
    // 100 a scene point is a frame pixel.
    EXPECT_EQ(GetEntityAt(scene, 6, 2, {}), int32_t(hero));
    EXPECT_EQ(GetEntityAt(scene, 1, 2, {}), -1) << "transparent half of the frame";
    EXPECT_EQ(GetEntityAt(scene, 6, 2, {true, true, int32_t(hero)}), -1) << "excluded";
    EXPECT_EQ(GetEntityAt(scene, 6, 2, {true, false, -1}), -1) << "characters filtered out";
    // It has the higher z order and the same opaque pixels, so it would win if it counted.
    Character(2, false);
    EXPECT_EQ(GetEntityAt(scene, 6, 2, {}), int32_t(hero)) << "the unselectable one above never counts";
}

TEST_F(ScenePickingTest, ACharacterShownAtSizeZeroIsNeverHit) {
    const uint32_t shrunk = Character(1, true, 0);
    // At size 0 the frame covers no point, not even its own corner at (0, 0), and an area without
    // polygons must not make up for that.
    registry.Emplace<EInteractionArea>(shrunk, {new TPolygonSet, TRect(0, 0, 0, 0)});
    EXPECT_EQ(GetEntityAt(scene, 0, 0, {}), -1);
}

// A savegame or a script can scale a character by any float: a size that is no number or beyond
// every number hits nothing.
TEST_F(ScenePickingTest, ACharacterShownAtASizeBeyondNumbersIsNeverHit) {
    // Ordered comparisons with NaN are false, so a test that only turns away points found outside
    // would let such a character be hit. The other sizes go beyond what an integer can hold once
    // they are multiplied out.
    for (const float size : {std::nanf(""), INFINITY, 1e30f, -1e30f}) {
        const uint32_t odd = Character(1, true, size);
        EXPECT_EQ(GetEntityAt(scene, 6, 2, {}), -1) << size;
        // Leaves the next round with its own character as the only candidate.
        registry.Remove<EActive>(odd);
    }
}

// A skeleton has no frame picture: its bounds alone decide, so a click beside its attachments
// but inside the bounds hits too; at size 0 nothing is hit.
TEST_F(ScenePickingTest, SkeletalCharactersArePickedByTheirBounds) {
    // The bounds enclose body and flag together, 90 to 110 by 82 to 105. (92, 86) is left of the
    // flag, which starts at 96, but inside them; (100, 107) is below.
    const uint32_t hero = SkeletalCharacter(100);
    EXPECT_EQ(GetEntityAt(scene, 100, 100, {}), int32_t(hero)) << "on the body";
    EXPECT_EQ(GetEntityAt(scene, 100, 86, {}), int32_t(hero)) << "on the flag";
    EXPECT_EQ(GetEntityAt(scene, 92, 86, {}), int32_t(hero)) << "beside the flag, inside the bounds";
    EXPECT_EQ(GetEntityAt(scene, 100, 107, {}), -1) << "below the body";
    // Otherwise the full-size character at the same place would still be hit.
    registry.Remove<EActive>(hero);
    SkeletalCharacter(0);
    EXPECT_EQ(GetEntityAt(scene, 100, 100, {}), -1) << "shown at size 0";
}

TEST_F(ScenePickingTest, ScreenPointsThroughTheSceneTransform) {
    RTransform& t = registry.Get<RTransform>(scene);
    t.transform = Matrix3::Translation(-100.5f, -20);
    // The inverse is a field of its own and has to be brought up to date by hand. It moves by
    // (100.5, 20), so (10, 10) becomes (110.5, 30), cut to (110, 30).
    t.inverse = t.transform;
    t.inverse.Invert();
    EXPECT_EQ(ToScenePoint(scene, 10, 10), wxPoint(110, 30));
    // Only the inverse changes here, and the result follows it: 10 - 20.5 = -10.5 becomes -10,
    // where rounding down would give -11.
    t.inverse = Matrix3::Translation(-20.5f, 0);
    EXPECT_EQ(ToScenePoint(scene, 10, 10), wxPoint(-10, 10)); // toward zero
}

TEST_F(ScenePickingTest, InteractiveObjectsAreTheActiveInteractableChildren) {
    const uint32_t area = Area(1, {0, 0, 10, 10});
    const uint32_t hero = Character(2, true);
    const uint32_t hidden = Area(3, {0, 0, 10, 10});
    // Leaves this one interactable but not active; the decoration below is active but not
    // interactable. Each lacks one of the two conditions.
    registry.Remove<EActive>(hidden);
    const uint32_t decoration = Make(int32_t(scene), 4);
    registry.Emplace<EActive>(decoration);
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    // The three entities share one object, so finding it in the list does not tell which of them
    // put it there. The count of two shows that the hidden one and the decoration stayed out.
    registry.Emplace<TQuelvarineObject*>(area, object.Get());
    registry.Emplace<TQuelvarineObject*>(hidden, object.Get());
    registry.Emplace<TQuelvarineObject*>(decoration, object.Get());
    const std::vector<TQelObjRef> found = GetInteractiveObjects(scene);
    ASSERT_EQ(found.size(), 2u);
    // The list is searched, not compared by position, so the test does not depend on its order.
    EXPECT_NE(std::find(found.begin(), found.end(), object), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), TQelObjRef(registry.Get<TQuelvarineObject*>(hero))), found.end());
}
