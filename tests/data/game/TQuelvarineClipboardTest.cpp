// TQuelvarineClipboard: copying with owned objects, pasting with its checks, the frame
// examples, text round trips and limits, and parking removed objects for undo.
#include "data/game/TQuelvarineClipboard.h"

#include <gtest/gtest.h>

#include "data/game/ClipboardTransfer.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Exercises the clipboard against a live game: each test builds scenes, objects or animations with
// the fixture's helpers, copies or parks them, and then reads back what ended up in the clipboard
// and in the game. gtest constructs a new fixture for each test, so no clipboard content carries
// over. Copied objects are read through the link field 38 of the clipboard's root object, pasted
// ones through the list that the paste calls fill. Parking has a fixed order: push while the
// object still exists, delete it, then restore it by its id.
constexpr int32_t kClipboardObjects = 38;

class ClipboardTest : public ::testing::Test {
protected:
    // An empty parent together with field -1 creates an object that nothing owns, which is how
    // Animation makes its animations.
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char16_t* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    std::vector<wxString> Names(const std::vector<TQelObjRef>& objects) {
        std::vector<wxString> names;
        for (const TQelObjRef& o : objects)
            names.push_back(wxString(o.GetName()));
        return names;
    }
    // An animation with one sprite per index and a frame object for each given index.
    TQelObjRef Animation(const std::vector<int32_t>& frameIndices, int32_t spriteCount) {
        TQelObjRef animation = Make(TableId::Animations, TQelObjRef(), -1, u"anim");
        TSpriteList sprites(spriteCount);
        for (int32_t i = 0; i < spriteCount; ++i)
            sprites[i].SetPath(TUtf8String(wxString::Format(u"s%d.png", i)));
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        // Sprites and frames are separate: a frame object refers to a sprite by its position in
        // the list. Animation({1, 2, 3}, 4) has sprites s0 to s3, and s0 has no frame object.
        for (int32_t index : frameIndices) {
            TQelObjRef frame = Make(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames,
                                    wxString::Format(u"f%d", index).c_str());
            frame.SetInt(XmlId::AnimationFrameIndex, index, 0);
        }
        return animation;
    }
    static std::vector<int32_t> FrameIndices(const TQelObjRef& animation) {
        std::vector<TQelObjRef> frames;
        // The links are read unsorted, so comparisons on this result also fix the order in which
        // the frames are linked.
        animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        std::vector<int32_t> indices;
        for (const TQelObjRef& f : frames)
            indices.push_back(f.GetInt(XmlId::AnimationFrameIndex));
        return indices;
    }
    static std::vector<wxString> SpritePaths(const TQelObjRef& animation) {
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::vector<wxString> paths;
        for (const TSprite& s : sprites)
            paths.push_back(wxString(s.GetPath()));
        return paths;
    }

    // Declared before the clipboard and therefore destroyed after it, as C++ destroys members in
    // reverse order.
    TQuelvarineGame game;
    TQuelvarineClipboard clipboard;
};

TEST_F(ClipboardTest, DescendantListedTwiceIsStoredOnce) {
    const TQelObjRef scene = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
    const TQelObjRef door = Make(TableId::Objects, scene, XmlId::SceneObjects, u"door");
    // The baseline lets the test count only what the copy adds, whatever a new clipboard already
    // holds in this table.
    const int32_t objectsBefore = clipboard.GetObjectCount(TableId::Objects);
    // The door comes along as an object owned by the scene and is also named on its own. The table
    // may grow by one only, while the root's list still keeps both entries in the order given.
    clipboard.CopyObjects({scene, door});
    EXPECT_EQ(clipboard.GetObjectCount(TableId::Objects), objectsBefore + 1);
    std::vector<TQelObjRef> listed;
    clipboard.GetClipboardRoot().GetLinks(kClipboardObjects, 0, listed);
    ASSERT_EQ(listed.size(), 2u);
    // Copies in the clipboard keep the ids of their sources, so equal ids are expected here,
    // unlike after a paste into the game.
    EXPECT_EQ(listed[0].GetId(), scene.GetId());
    EXPECT_EQ(listed[1].GetId(), door.GetId());
}

TEST_F(ClipboardTest, PasteChecksTheFieldBeforeChangingAnything) {
    const TQelObjRef scene = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
    const TQelObjRef door = Make(TableId::Objects, scene, XmlId::SceneObjects, u"door");
    clipboard.CopyObjects({door});
    const int32_t objects = game.GetObjectCount(TableId::Objects);
    // The list starts with one entry so that both outcomes show: a refused paste leaves it at one
    // entry, a successful paste of nothing empties it.
    std::vector<TQelObjRef> created{scene};
    // Objects do not go into the scene list of the game, nor into a field the parent lacks,
    // nor into a field without a target table.
    EXPECT_FALSE(clipboard.PasteObjects(game, game.GetGameObject(), XmlId::GameSceneLinks, created));
    EXPECT_FALSE(clipboard.PasteObjects(game, scene, XmlId::CharacterItems, created));
    EXPECT_FALSE(clipboard.PasteObjects(game, scene, XmlId::SceneBrightness, created));
    EXPECT_EQ(game.GetObjectCount(TableId::Objects), objects);
    EXPECT_EQ(created.size(), 1u);
    // An empty clipboard pastes nothing, successfully.
    TQuelvarineClipboard empty;
    // Success with nothing to paste still replaces the caller's list, so old entries must not be
    // expected to survive the call.
    EXPECT_TRUE(empty.PasteObjects(game, scene, XmlId::SceneObjects, created));
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(game.GetObjectCount(TableId::Objects), objects);
}

TEST_F(ClipboardTest, CopyFramesKeepsTheSelectedFramesRenumbered) {
    const TQelObjRef animation = Animation({1, 2, 3}, 4);
    // The numbers are frame indices, not positions among the frame objects: there are three frame
    // objects, so position 3 would not exist.
    clipboard.CopyFrames(animation, {1, 3});
    std::vector<TQelObjRef> listed;
    clipboard.GetClipboardRoot().GetLinks(kClipboardObjects, 0, listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(SpritePaths(listed[0]), (std::vector<wxString>{u"s1.png", u"s3.png"}));
    // Indices are packed to match the shortened sprite list: 1 becomes 0 and 3 becomes 1. Without
    // this the second frame would point past the two remaining sprites.
    EXPECT_EQ(FrameIndices(listed[0]), (std::vector<int32_t>{0, 1}));
    // Frame 2 must not stay behind in the table as an object that no animation lists.
    EXPECT_EQ(clipboard.GetObjectCount(TableId::AnimationFrames), 2);
    // The source is untouched.
    EXPECT_EQ(FrameIndices(animation), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ClipboardTest, PasteFramesInsertsSpritesAndShiftedFrames) {
    const TQelObjRef source = Animation({0, 1}, 2);
    clipboard.CopyFrames(source, {0, 1});
    // Three sprites but no frame objects, so every frame found in the target afterwards was
    // pasted.
    const TQelObjRef target = Animation({}, 3);
    std::vector<TQelObjRef> created;
    // Position 0 puts the copied sprites before the target's own: s0, s1 from the source, then s0,
    // s1, s2. The pasted frames then use indices 0 and 1, where the inserted sprites are.
    ASSERT_TRUE(clipboard.PasteFrames(game, target, created, 0));
    EXPECT_EQ(SpritePaths(target),
              (std::vector<wxString>{u"s0.png", u"s1.png", u"s0.png", u"s1.png", u"s2.png"}));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(FrameIndices(target), (std::vector<int32_t>{0, 1}));
    for (const TQelObjRef& frame : created) {
        EXPECT_EQ(frame->GetParentId(), target.GetId());
        EXPECT_NE(frame.GetId(), source.GetId());
    }
    TQuelvarineClipboard noAnimation;
    // A clipboard that holds no animation is a failure here, whereas PasteObjects reports success
    // for an empty clipboard.
    EXPECT_FALSE(noAnimation.PasteFrames(game, target, created, 0));
}

TEST_F(ClipboardTest, TextRoundTripPastesNewObjectsInClipboardOrder) {
    const TQelObjRef hall = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
    const TQelObjRef yard = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"yard");
    const TQelObjRef door = Make(TableId::Objects, hall, XmlId::SceneObjects, u"door");
    const TQelObjRef lamp = Make(TableId::Objects, hall, XmlId::SceneObjects, u"lamp");
    // The lamp is named first although the door was created first, so the expected order can only
    // come from the clipboard's list.
    clipboard.CopyObjects({lamp, door});
    const wxString text = clipboard.SaveToString();
    ASSERT_FALSE(text.empty());
    // A second clipboard makes sure that everything pasted has travelled through the text.
    TQuelvarineClipboard pasted;
    ASSERT_TRUE(pasted.LoadFromText(text));
    std::vector<TQelObjRef> created;
    ASSERT_TRUE(pasted.PasteObjects(game, yard, XmlId::SceneObjects, created));
    EXPECT_EQ(Names(created), (std::vector<wxString>{u"lamp", u"door"}));
    // The originals are still in the game under their ids, so the paste has to give each copy a
    // new one and hang it under the yard.
    for (const TQelObjRef& copy : created) {
        EXPECT_NE(copy.GetId(), lamp.GetId());
        EXPECT_NE(copy.GetId(), door.GetId());
        EXPECT_EQ(copy->GetParentId(), yard.GetId());
    }
    std::vector<TQelObjRef> yardObjects;
    // The sorted read goes by the objects' order values, so the paste must also number the copies
    // in clipboard order.
    yard.GetLinksSorted(XmlId::SceneObjects, yardObjects);
    EXPECT_EQ(Names(yardObjects), (std::vector<wxString>{u"lamp", u"door"}));
}

TEST_F(ClipboardTest, RefusesEmptyMalformedHugeAndDeepText) {
    EXPECT_FALSE(clipboard.LoadFromText(u""));
    EXPECT_FALSE(clipboard.LoadFromText(u"<QuelvarineAdventure><Game"));
    wxString deep;
    // Two hundred elements are opened and none is closed; the loader has to answer with false and
    // not crash.
    for (int i = 0; i < 200; ++i)
        deep += u"<a>";
    EXPECT_FALSE(clipboard.LoadFromText(deep));
    // The length is derived from the constant, so the text stays one character over the limit if
    // the limit is changed.
    wxString huge(TQuelvarineClipboard::kMaxTextLength + 1, u' ');
    EXPECT_FALSE(clipboard.LoadFromText(huge));
}

TEST_F(ClipboardTest, ParkAndRestoreASceneWithOutsideLinks) {
    const TQelObjRef scene = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
    // The ids are kept by value because the objects behind the references are deleted halfway
    // through the test.
    const TObjectId sceneId = scene.GetId();
    const TQelObjRef door = Make(TableId::Objects, scene, XmlId::SceneObjects, u"door");
    const TObjectId doorId = door.GetId();
    const TQelObjRef hero =
        Make(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, u"hero");
    const TQelObjRef coin = Make(TableId::Objects, game.GetGameObject(), XmlId::GameItems, u"coin");
    const TQelObjRef key = Make(TableId::Objects, game.GetGameObject(), XmlId::GameItems, u"key");
    hero.StoreLink(XmlId::CharacterScene, scene, false, false);
    // The door belongs to the scene but is listed by the hero between two other items, so its
    // place after the restore can be seen.
    hero.SetLinks(XmlId::CharacterItems, {coin, door, key}, false);

    // Parking comes before the deletion, because the copy is taken from the live scene and its
    // links.
    clipboard.PushRemoved(scene);
    std::vector<TQelObjRef> parked;
    clipboard.PeekLast(parked);
    ASSERT_GE(parked.size(), 2u);
    // The parked object itself comes first in the list, ahead of whatever was parked with it.
    EXPECT_EQ(parked[0].GetId(), sceneId);
    // Deleting the scene takes the door it owns along; looking up either id then gives null.
    TQelObjRef(scene).DeleteObject();
    EXPECT_EQ(game.GetObject(sceneId), nullptr);
    EXPECT_EQ(game.GetObject(doorId), nullptr);

    // The restored scene gets its old id, parent and place in the game's scene list, and the door
    // returns under the scene.
    const TQelObjRef restored = clipboard.RestoreLast(sceneId, game);
    ASSERT_TRUE(restored.IsSet());
    EXPECT_EQ(restored.GetId(), sceneId);
    EXPECT_EQ(restored.GetParent(), game.GetGameObject());
    std::vector<TQelObjRef> scenes;
    game.GetGameObject().GetLinks(XmlId::GameSceneLinks, 0, scenes);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), restored), scenes.end());
    ASSERT_NE(game.GetObject(doorId), nullptr);
    EXPECT_EQ(TQelObjRef(game.GetObject(doorId)).GetParent(), restored);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene).GetId(), sceneId);
    std::vector<TQelObjRef> items;
    hero.GetLinks(XmlId::CharacterItems, 0, items);
    // Membership in the hero's list returns, but not the position: coin, door, key becomes coin,
    // key, door, as the door is added at the end.
    EXPECT_EQ(Names(items), (std::vector<wxString>{u"coin", u"key", u"door"}));
    // A restore uses up the parked entry and removes its copy from the clipboard.
    EXPECT_EQ(clipboard.GetRemovedCount(), 0u);
    EXPECT_EQ(clipboard.GetObject(sceneId), nullptr);
}

TEST_F(ClipboardTest, DropLastDeletesItsCopiesSoTheIdCanBeParkedAgain) {
    const TQelObjRef scene = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, u"hall");
    clipboard.PushRemoved(scene);
    clipboard.DropLast(scene.GetId());
    EXPECT_EQ(clipboard.GetObject(scene.GetId()), nullptr);
    // Parked copies carry the original id, so this second push of the same scene relies on the
    // first copy being gone.
    clipboard.PushRemoved(scene);
    std::vector<TQelObjRef> parked;
    clipboard.PeekLast(parked);
    ASSERT_FALSE(parked.empty());
    EXPECT_EQ(parked[0].GetId(), scene.GetId());
    TQelObjRef(scene).DeleteObject();
    // The id is read from the parked copy, which still answers after the scene in the game has
    // been deleted.
    EXPECT_TRUE(clipboard.RestoreLast(parked[0].GetId(), game).IsSet());
}

TEST(ClipboardTransferTest, PastingAnEmptySystemClipboardFails) {
    TQuelvarineGame game;
    std::vector<TQelObjRef> created;
    const int32_t scenes = game.GetObjectCount(TableId::Scenes);
    // Unlike pasting from an empty TQuelvarineClipboard, which succeeds, both transfer calls
    // report failure when the system clipboard offers nothing to paste. The count taken before
    // shows that they leave no scene behind.
    EXPECT_FALSE(PasteObjectsFromClipboard(game, game.GetGameObject(), XmlId::GameSceneLinks, created));
    EXPECT_FALSE(PasteValueFromClipboard(game, game.GetGameObject(), created, 0));
    EXPECT_EQ(game.GetObjectCount(TableId::Scenes), scenes);
}

} // namespace
