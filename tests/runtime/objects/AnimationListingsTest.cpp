// Listings and lookups of the running animations: counts, descriptions, memory, and
// animation data found by state, id or name in characters and scenes.
#include "runtime/objects/AnimationListings.h"

#include <gtest/gtest.h>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Frames taking the graphics memory of a square picture of the side given last, 4 bytes a pixel.
struct SizedFrames final : AnimationMedia {
    // A picture without pixels: it reports itself loaded without reading a file, so the path in
    // the sprite need not exist.
    struct Frame final : AnimationPicture {
        Frame(const TSprite& sprite, int32_t side) : sprite(sprite), side(side) {}
        const TSprite& GetSprite() const override { return sprite; }
        bool EnsureLoaded() override { return true; }
        void ReleaseTexture() override {}
        void QueueForLoading(int32_t) override {}
        // The product is a 32-bit int, so it holds for sides up to 23170.
        int32_t GetMemorySize() const override { return side * side * 4; }
        TSprite sprite;
        int32_t side;
    };
    // The side is read at the moment a picture is made, and the picture keeps it. Changing the
    // side later affects new pictures only.
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return std::make_unique<Frame>(sprite, side);
    }
    int32_t side = 0;
    // Model animations and skeletons come back as null, so the animations in these tests are made
    // of sprite frames.
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                         int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return nullptr; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override {
        return nullptr;
    }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
};

// Builds animation data inside a game and starts runs whose memory use is known in advance. The
// media must be installed before a run starts and stay installed until the runs are deleted.
class AnimationListingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetAnimationMedia(&media); }
    void TearDown() override {
        // Running animations are counted globally, so runs left by one test would spoil the counts
        // of the next. They are deleted while the media that made their pictures is still
        // installed.
        DeleteAllAnimations();
        SetAnimationMedia(nullptr);
    }
    // Makes data only, without starting anything. The default of 0 loops means an endless loop,
    // and the frames are identical sprites of one square size.
    TQelObjRef Animation(const TQelObjRef& parent, int32_t field, const char* name, int32_t side,
                         int32_t frames, int32_t loops = 0) {
        TQelObjRef data = game.CreateObject(TableId::Animations, parent, field, false);
        data.SetName(TUtf8String(name));
        data.SetInt(XmlId::AnimationPause, 100, 0);
        data.SetInt(XmlId::AnimationNumberOfLoops, loops, 0);
        // The number of frames must not be negative, because the cast would turn it into a huge
        // list size.
        TSpriteList sprites(static_cast<size_t>(frames));
        for (TSprite& sprite : sprites) {
            sprite.SetPath(u"frame.png");
            sprite.SetSize(side, side);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        return data;
    }
    // A run of the animation whose frames are pictures of the side.
    TGAnimation* Start(const TQelObjRef& data, int32_t side) {
        // The side has to be set before the start, since the pictures made there copy it. It
        // should equal the side given to Animation, as the memory figures come from here and not
        // from the sprite.
        media.side = side;
        return StartAnimation(data, -1, false, 100, -1);
    }
    TQelObjRef Named(int32_t table, const TQelObjRef& parent, int32_t field, const char* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }

    SizedFrames media;
    TQuelvarineGame game;
};

} // namespace

TEST_F(AnimationListingsTest, CountsDescriptionsAndMemory) {
    std::vector<wxString> lines;
    ListRunningAnimations(false, lines);
    // With nothing running, the listing is this single line and has no heading.
    EXPECT_EQ(lines, std::vector<wxString>{u"No Animations Running"});
    EXPECT_EQ(GetAnimationCount(), 0);

    const TQelObjRef scene = Named(TableId::Scenes, TQelObjRef(), -1, "Hall");
    const TQelObjRef door = Named(TableId::Objects, scene, XmlId::SceneObjects, "Door");
    const TQelObjRef key = Named(TableId::Objects, scene, XmlId::SceneObjects, "Key");
    // The item flag is what makes the description below say "item animation" for the key, while
    // the door stays an "object animation".
    key.SetBool(XmlId::ObjectIsItem, true, 0);
    TGAnimation* opening = Start(Animation(door, XmlId::ObjectAnimations, "Open", 50, 2, 3), 50);
    TGAnimation* glint = Start(Animation(key, XmlId::ObjectAnimations, "Glint", 10, 1), 10);
    ASSERT_TRUE(opening && glint);
    EXPECT_EQ(GetAnimationCount(), 2);
    // 2 frames of 50 x 50 and one of 10 x 10, four bytes a pixel.
    EXPECT_EQ(GetAnimationsGraphicsMemory(), 2 * 50 * 50 * 4 + 10 * 10 * 4);

    lines.clear();
    DescribeAnimation(*opening, lines);
    // The description has six lines; the checks below cover the first five.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], wxString::Format(u"Animation \"%s\" (active id: %d, data id: %d)",
                                         opening->state.GetName().ToWxString(), opening->state.GetId().id,
                                         opening->animation.GetId().id));
    // Frame and loop are shown counting from 1, so a fresh run of 2 frames and 3 loops reads 1/2
    // and 1/3.
    EXPECT_EQ(lines[1], u"Sprite-index: 1/2, loop: 1/3");
    EXPECT_EQ(lines[2], u"active: true, stopped: false, preloaded: false");
    // 2 x 50 x 50 x 4 = 20000 bytes, and 20000 / 1024 = 19.5 is cut to 19.
    EXPECT_EQ(lines[3], u"Animation size in graphics memory: 19 KB");
    EXPECT_EQ(lines[4], u"Animation type: object animation");
    lines.clear();
    DescribeAnimation(*glint, lines);
    // The data has 0 loops, so the text says endless instead of giving a fraction.
    EXPECT_EQ(lines[1], u"Sprite-index: 1/1, endless loop");
    EXPECT_EQ(lines[3], u"Animation size in graphics memory: 400 bytes");
    EXPECT_EQ(lines[4], u"Animation type: item animation");
    // An index of -1 points at no frame. The description must name it invalid rather than print it
    // as 0/1.
    glint->state.SetInt(XmlId::AnimationCurrentSpriteIndex, -1, 2);
    lines.clear();
    DescribeAnimation(*glint, lines);
    EXPECT_EQ(lines[1], u"Sprite-index: invalid, endless loop");

    lines.clear();
    ListRunningAnimations(false, lines);
    // One heading, then for each of the two runs its six description lines and a blank one: 1 + 2
    // x 7 = 15. The blank after the first run is therefore at index 7.
    ASSERT_EQ(lines.size(), 1u + 2 * 7);
    EXPECT_EQ(lines[0], u"Running Animations:");
    EXPECT_TRUE(lines[7].empty());
    lines.clear();
    // The flag limits the listing to preloaded runs. The heading stays even when the filter leaves
    // nothing, because animations are running; the "No Animations Running" line is for a count of
    // zero.
    ListRunningAnimations(true, lines);
    EXPECT_EQ(lines, std::vector<wxString>{u"Running Animations:"}) << "none is preloaded";
}

TEST_F(AnimationListingsTest, MemoryPrintsInBytesUpTo9999) {
    struct Case {
        int32_t side, frames;
        const char16_t* text;
    };
    // 9999 bytes cannot be made of square frames of 4 bytes a pixel; 9996 and 10000 bracket it.
    const Case cases[] = {{1, 2499, u"9996 bytes"}, {50, 1, u"9 KB"}, {1024, 9, u"36 MB"}};
    for (const Case& c : cases) {
        const TQelObjRef owner = Named(TableId::Objects, TQelObjRef(), -1, "o");
        TGAnimation* run = Start(Animation(owner, XmlId::ObjectAnimations, "a", c.side, c.frames), c.side);
        ASSERT_NE(run, nullptr);
        std::vector<wxString> lines;
        DescribeAnimation(*run, lines);
        EXPECT_EQ(lines[3], wxString(u"Animation size in graphics memory: ") + c.text);
        // Ends this row's run before the next row changes the side and starts another.
        DeleteAllAnimations();
    }
}

TEST_F(AnimationListingsTest, LookupsByStateIdAndName) {
    const TQelObjRef hero = Named(TableId::Characters, TQelObjRef(), -1, "Hero");
    const TQelObjRef plain = Named(TableId::Outfits, hero, XmlId::CharacterOutfits, "Plain");
    const TQelObjRef coat = Named(TableId::Outfits, hero, XmlId::CharacterOutfits, "Coat");
    // Shares its name with the talk animation of the later outfit. A search that looked at
    // character animations would meet this one first, so the check on "Wave" below tells the two
    // apart.
    Animation(plain, XmlId::OutfitCharacterAnimations, "Wave", 4, 1);
    const TQelObjRef walk = Animation(plain, XmlId::OutfitWalkAnimations, "Walk", 4, 1);
    const TQelObjRef coatWave = Animation(coat, XmlId::OutfitTalkAnimations, "Wave", 4, 1);
    // The search goes through the outfits of the character and looks at walk and talk animations.
    EXPECT_EQ(FindCharacterAnimation(hero, u"Walk"), walk);
    EXPECT_EQ(FindCharacterAnimation(hero, u"Wave"), coatWave) << "character animations are not searched";
    // An empty name or an empty character gives an empty reference, not the first animation at
    // hand.
    EXPECT_TRUE(FindCharacterAnimation(hero, u"").IsEmpty());
    EXPECT_TRUE(FindCharacterAnimation(TQelObjRef(), u"Walk").IsEmpty());

    const TQelObjRef scene = Named(TableId::Scenes, TQelObjRef(), -1, "Hall");
    const TQelObjRef door = Named(TableId::Objects, scene, XmlId::SceneObjects, "Door");
    const TQelObjRef lamp = Named(TableId::Objects, scene, XmlId::SceneObjects, "Lamp");
    const TQelObjRef open = Animation(door, XmlId::ObjectAnimations, "Open", 4, 1);
    const TQelObjRef flicker = Animation(lamp, XmlId::ObjectAnimations, "Flicker", 4, 1);
    EXPECT_EQ(FindSceneObjectAnimation(scene, u"Lamp", u"Flicker"), flicker);
    // Flicker exists in the scene but belongs to the lamp, so asking for it under the door finds
    // nothing.
    EXPECT_TRUE(FindSceneObjectAnimation(scene, u"Door", u"Flicker").IsEmpty());
    EXPECT_TRUE(FindSceneObjectAnimation(scene, u"Gone", u"Flicker").IsEmpty());
    // Without an object name the search covers the objects of the scene, and the lamp's animation
    // is found although the door comes first.
    EXPECT_EQ(FindSceneAnimation(scene, u"Flicker"), flicker);
    EXPECT_TRUE(FindSceneAnimation(scene, u"").IsEmpty());

    TGAnimation* opening = StartAnimation(open, -1, false, 100, -1);
    // One run is started and one is instantiated, so the lookups below are checked against both
    // kinds.
    TGAnimation* copy = InstantiateAnimation(flicker, false, 100);
    ASSERT_TRUE(opening && copy);
    EXPECT_EQ(FindAnimationByState(opening->state), opening);
    // The id passed in is that of the animation data, while the result is the state of the run
    // made from it.
    EXPECT_EQ(FindAnimationStateById(flicker.GetId().id), copy->state) << "instances are found by id";
    EXPECT_TRUE(FindAnimationStateById(-5).IsEmpty());
    // The name searched for here is the one held by the state, not the name of the data.
    EXPECT_EQ(FindAnimationStateByName(opening->state.GetName().ToWxString()), opening->state);
    EXPECT_TRUE(FindAnimationStateByName(u"").IsEmpty());
    std::vector<TQelObjRef> states;
    CollectAnimationStates(states);
    EXPECT_EQ(states.size(), 2u);

    // A run that ended is found no more.
    const TQelObjRef state = opening->state;
    RemoveAnimation(*opening);
    EXPECT_EQ(FindAnimationByState(state), nullptr);
    // An empty reference matches no run and gives null.
    EXPECT_EQ(FindAnimationByState(TQelObjRef()), nullptr);
}
