// The render pass with a recording picture renderer: order, colours, light and tint, and
// animation frames drawn in place of sprites.
#include "runtime/objects/EntityRendering.h"

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "runtime/objects/ColourOrder.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "runtime/objects/TSceneLighting.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "tests/runtime/objects/EntityFixture.h"

namespace {

// A scene with the same light everywhere, 0x102030. It notes the points it is asked about and its
// other calls, so a test can tell whether the light map was consulted at all.
struct FakeScene : TSceneLighting {
    uint32_t GetLightmapColor(TQuelvarineObject*, const wxPoint& at) override {
        asked.push_back(at);
        return 0x102030;
    }
    void UpdateLightmapTransition() override { calls.push_back("transition"); }
    void LayoutSavegames() override { calls.push_back("savegames"); }
    std::vector<wxPoint> asked;
    std::vector<std::string> calls;
};

class EntityRenderingTest : public EntityTest {
protected:
    // An entity with a renderable picture.
    uint32_t Drawn(int32_t parent, float z, int32_t x) {
        // The x position doubles as the entity's label: each draw records it, and DrawnX reads the
        // labels back in draw order.
        const uint32_t e = Make(parent, z);
        registry.Emplace<ERenderable>(e);
        pictures.push_back(Picture(x, 0, 4, 4));
        // RSprite holds a bare pointer, so the pictures vector keeps the ownership. Growth of the
        // vector moves the unique_ptrs and not the pictures, so earlier pointers stay valid.
        registry.Emplace<RSprite>(e, RSprite{pictures.back().get()});
        return e;
    }
    std::vector<float> DrawnX() {
        std::vector<float> xs;
        for (const auto& d : renderer.draws) xs.push_back(d.x);
        return xs;
    }

    // Declared before the pictures so that it is destroyed after them: a picture still has an
    // installed renderer when it goes.
    RecordingPictureRenderer renderer;
    std::vector<std::unique_ptr<TPictureIO>> pictures;
};

TEST(ColourOrderTest, SwapsRedAndBlue) {
    EXPECT_EQ(RgbToRedLow(0xFF7F00), 0x007FFFu);
    EXPECT_EQ(RgbToRedLow(0x123456), 0x563412u);
    // The top byte is dropped and not moved into the result, so a colour with something in its
    // high byte gives the same value as one without.
    EXPECT_EQ(RgbToRedLow(0xAA123456), 0x563412u);
}

// The children are made in the order z 5, z 1, z 0, so the expected 1, 2, 3 cannot come from
// creation order. The root is labelled 1, the child at z 1 is 2 and the one at z 5 is 3.
TEST_F(EntityRenderingTest, RootFirstThenDirectChildrenByZ) {
    const uint32_t root = Drawn(-1, 0, 1);
    const uint32_t high = Drawn(int32_t(root), 5, 3);
    Drawn(int32_t(root), 1, 2);
    Drawn(int32_t(high), 0, 9); // a grandchild is not the root's to draw
    const uint32_t hidden = Drawn(int32_t(root), 0, 7);
    // It keeps its picture, transform and colour; the missing ERenderable alone takes it out of
    // the pass. With z 0 it would otherwise appear right after the root.
    registry.Remove<ERenderable>(hidden);
    UpdateEntitySystems(16, wxPoint(0, 0));
    RenderEntity(root);
    EXPECT_EQ(DrawnX(), (std::vector<float>{1, 2, 3}));
}

// Brightness sits on the root and reaches the children's colours. White at 0.5 gives 0.5 x 255 =
// 127.5, cut to 0x7F per channel, while the child's alpha of 0.8 arrives unchanged.
TEST_F(EntityRenderingTest, BrightnessDarkensTheColourButNotTheAlpha) {
    const uint32_t root = Drawn(-1, 0, 0);
    registry.Emplace<RBrightness>(root, RBrightness{0.5f});
    const uint32_t child = Drawn(int32_t(root), 0, 1);
    registry.Get<RColor>(child) = RColor{1, 1, 1, 0.8f};
    const uint32_t orange = Drawn(int32_t(root), 1, 2);
    // Three different channels, so a swap of red and blue would show. Halved they are 0.5, 0.25
    // and 0, which make 127, 63 and 0: 0x7F3F00 after truncation.
    registry.Get<RColor>(orange) = RColor{1, 0.5f, 0, 1};
    UpdateEntitySystems(16, wxPoint(0, 0));
    RenderEntity(root);
    ASSERT_EQ(renderer.draws.size(), 3u);
    EXPECT_EQ(renderer.draws[1].color, 0x7F7F7Fu);
    EXPECT_FLOAT_EQ(renderer.draws[1].alpha, 0.8f);
    // 0xRRGGBB of the pass reaches the renderer with red in the low byte.
    EXPECT_EQ(renderer.draws[2].color, RgbToRedLow(0x7F3F00));
}

TEST_F(EntityRenderingTest, ATintReplacesTheLightMapColour) {
    TQuelvarineGame game;
    FakeScene scene;
    const uint32_t root = Drawn(-1, 0, 0);
    // The component type is spelled out as the base pointer. Deduced from &scene it would be
    // FakeScene*, a different component that a lookup for TSceneLighting* does not find.
    registry.Emplace<TSceneLighting*>(root, &scene);
    struct Case {
        int32_t tint;
        uint32_t expected; // 0xRRGGBB
    };
    // A tint counts only as a colour of 24 bits. Both -1 and 0x1000000, one above 0xFFFFFF, lie
    // outside that range and fall back to the light map's 0x102030.
    const Case cases[] = {{0x00FF00, 0x00FF00}, {-1, 0x102030}, {0x1000000, 0x102030}};
    for (const Case& c : cases) {
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        character.SetInt(XmlId::CharacterTint, c.tint, 0);
        const uint32_t e = Drawn(int32_t(root), 1, 1);
        registry.Emplace<RLightmapAffected>(e);
        registry.Emplace<TQuelvarineObject*>(e, character.Get());
        // The light is asked for at the walk position, (30, 40), and not at the place of the
        // picture, which is at x = 1.
        registry.Emplace<EWalkPosition>(e, EWalkPosition{30, 40});
        // Draws pile up over the cases; cleared here, the list holds just the root and this case's
        // child, and index 1 is the child.
        renderer.draws.clear();
        UpdateEntitySystems(16, wxPoint(0, 0));
        RenderEntity(root);
        ASSERT_EQ(renderer.draws.size(), 2u);
        EXPECT_EQ(renderer.draws[1].color, RgbToRedLow(c.expected)) << c.tint;
        // The entity itself lives on until TearDown. Without this the next case would draw it too
        // and the count of 2 would fail.
        registry.Remove<ERenderable>(e);
    }
    // Three cases but two questions: a character with a valid tint does not ask the light map.
    EXPECT_EQ(scene.asked.size(), 2u);
    EXPECT_EQ(scene.asked[0], wxPoint(30, 40));
    EXPECT_EQ(scene.calls.back(), "savegames");
}

TEST_F(EntityRenderingTest, ADrawableAnimationIsDrawnInPlaceOfTheSprite) {
    TPictureAnimationMedia media;
    // The media is a local behind a global pointer, so the test must clear the pointer before it
    // returns, and after the animations that were made through it are deleted.
    SetAnimationMedia(&media);
    TQuelvarineGame game;
    TQelObjRef data = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    TSpriteList sprites(1);
    sprites[0].SetPath(u"frame.png");
    sprites[0].SetSize(4, 4);
    sprites[0].SetPosition(wxPoint(2, 3));
    data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    data.SetPoint(XmlId::AnimationCenter, wxPoint(1, 1), 0);
    data.SetPoint(XmlId::AnimationPosition, wxPoint(100, 200), 0);
    // The size is a percentage: 200 draws the frame at a factor of 2.
    TGAnimation* animation = StartAnimation(data, -1, false, 200.0f, -1);
    ASSERT_NE(animation, nullptr);
    auto* frame = dynamic_cast<TAnimationFramePicture*>(animation->GetCurrentPicture());
    ASSERT_NE(frame, nullptr);
    std::vector<uint8_t> frameBytes(64, 0xFF);
    // Pixels are given by hand, 4 x 4 x 4 = 64 bytes, which makes the frame drawable although no
    // frame.png is ever read. The position is set after them, in the same order as in the
    // fixture's Picture.
    frame->picture.SetPixels(frameBytes.data(), 4, 4, 4);
    frame->picture.SetPosition(wxPoint(2, 3));

    // The sprite stands at x = 50, far from the animation's 102, so the recorded x tells which of
    // the two was drawn.
    const uint32_t root = Drawn(-1, 0, 50);
    registry.Emplace<RAnimation>(root, RAnimation{animation});
    RenderEntity(root);
    ASSERT_EQ(renderer.draws.size(), 1u);
    // (position - centre) x size + the animation's position
    EXPECT_FLOAT_EQ(renderer.draws[0].x, 102);
    // Worked out: (3 - 1) x 2 + 200 = 204, and in the same way (2 - 1) x 2 + 100 = 102 for x.
    EXPECT_FLOAT_EQ(renderer.draws[0].y, 204);
    EXPECT_FLOAT_EQ(renderer.draws[0].factor, 2.0f);
    EXPECT_EQ(frame->picture.GetPosition(), wxPoint(2, 3)); // restored after the draw
    // The rectangle is the drawn one: its left edge is the 102 of the draw and its width the
    // frame's 4 pixels times 2.
    const TRect rect = GetEntityAnimationRect(root);
    EXPECT_EQ(rect.x, 102);
    EXPECT_EQ(rect.width, 8);

    // Without a drawable frame the sprite shows.
    registry.Get<RAnimation>(root).animation = nullptr;
    RenderEntity(root);
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_FLOAT_EQ(renderer.draws[1].x, 50);

    // Snoop animations are drawn white with their own alpha.
    registry.Emplace<EActive>(root);
    // The snoop's own point (7, 9) replaces the animation's position (100, 200): x comes to 9 and
    // not 109.
    registry.Emplace<RSnoop>(root, RSnoop{0.25f, 7, 9, animation});
    // Takes no entity: it finds the snoops in the registry by itself, so the root is not drawn
    // again and just one draw is added.
    DrawSnoopAnimations();
    ASSERT_EQ(renderer.draws.size(), 3u);
    EXPECT_EQ(renderer.draws[2].color, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(renderer.draws[2].alpha, 0.25f);
    EXPECT_FLOAT_EQ(renderer.draws[2].x, (2 - 1) * 2 + 7); // offset scaled by 2, then (7, 9)
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

// An object whose model is the figure skeleton of the skeleton tests (or a file the skeleton
// reader refuses): its animation plays on the shared skeleton and its rectangle is the
// skeleton's bounds, placed and scaled like a picture frame.
TEST_F(EntityRenderingTest, ASkeletalAnimationIsPlacedByItsSkeletonsBounds) {
    TPictureAnimationMedia media;
    SetAnimationMedia(&media);
    TQuelvarineGame game;
    // Builds the data an animation needs to find its skeleton: the model file belongs to an
    // object, the animation is that object's child, and the model name "wave" picks the track. The
    // centre and position are the same for both files, so the results differ through the file
    // alone.
    const auto animationOf = [&](const char* file) {
        const TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        object.SetPath(XmlId::ObjectModel, FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/bones/" + file), 0);
        const TQelObjRef data = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimation, false);
        data.SetString(XmlId::AnimationModelName, wxString(u"wave"), 0);
        data.SetPoint(XmlId::AnimationCenter, wxPoint(10, 0), 0);
        data.SetPoint(XmlId::AnimationPosition, wxPoint(110, 200), 0);
        return data;
    };
    TGAnimation* animation = StartAnimation(animationOf("figure-4x.json"), -1, false, 200.0f, -1);
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->HasBonesAnimation());
    EXPECT_NEAR(animation->GetSkeleton()->GetTrackDuration(animation->GetSkeletonTrack()), 0.998, 1e-6);
    const uint32_t root = Drawn(-1, 0, 50);
    registry.Emplace<RAnimation>(root, RAnimation{animation});
    // The rectangle read below depends on this call, since the bounds are those of the posed
    // skeleton.
    RenderEntity(root); // poses and places the skeleton; no picture is drawn for it
    EXPECT_TRUE(renderer.draws.empty());
    // The body (20 x 10) and the flag 10 to 18 above it, doubled, at (110, 200) less the centre.
    const TRect placed = GetEntityAnimationRect(root);
    // The unscaled bounds run from -10 to 10 in x and from -18 to 5 in y. With centre (10, 0) and
    // size 2 the left edge is (-10 - 10) x 2 + 110 = 70 and the top -18 x 2 + 200 = 164; the size
    // is 20 x 2 by 23 x 2.
    EXPECT_EQ(std::vector<int32_t>({placed.x, placed.y, placed.width, placed.height}),
              std::vector<int32_t>({70, 164, 40, 46}));

    SetLogLevel(LOG_ERROR);
    TGAnimation* refused = StartAnimation(animationOf("refused.json"), -1, false, 100.0f, -1);
    // A refused file does not stop the animation from starting. It comes back without a track,
    // marked by -1, and later renders with an empty rectangle, so callers must not take a non-null
    // animation as proof of a skeleton.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetSkeletonTrack(), -1);
    registry.Get<RAnimation>(root).animation = refused;
    RenderEntity(root);
    EXPECT_EQ(GetEntityAnimationRect(root).width, 0);
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

} // namespace

TEST_F(EntityRenderingTest, FramesAreQueuedInFrameOrderAndTheNextTwoRiseWhenDrawn) {
    // Suspended: nothing is read until the test takes it.
    struct Installed {
        Installed() {
            SetAnimationMedia(&media);
            SetPictureLoadQueue(&queue);
        }
        // Runs even when an ASSERT leaves the test early. The animations go first, while the queue
        // and the media are still installed; both members are destroyed after this body, so
        // neither global pointer is left dangling.
        ~Installed() {
            DeleteAllAnimations();
            SetPictureLoadQueue(nullptr);
            SetAnimationMedia(nullptr);
        }
        TPictureAnimationMedia media;
        TPictureLoadQueue queue;
    } installed;
    TPictureLoadQueue& queue = installed.queue;
    TQuelvarineGame game;
    TQelObjRef data = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    TSpriteList sprites(5);
    for (int32_t i = 0; i < 5; ++i) {
        sprites[i].SetPath(wxString::Format(u"f%d.png", i));
        sprites[i].SetSize(4, 4);
    }
    data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    data.SetInt(XmlId::AnimationPause, 100, 0);
    // The order in which the queue hands out its pictures.
    const auto readOrder = [&] {
        // Empties the queue without reading a file: each picture is named, reported as done and
        // collected again. Since nothing stays queued, the next call shows only what was queued
        // after this one.
        std::vector<std::string> order;
        queue.Resume();
        while (TPictureIO* picture = queue.TakeNext()) {
            order.push_back(picture->GetPathRef().ToWxString().ToUtf8());
            queue.AddDone(picture);
        }
        queue.Suspend();
        std::vector<TPictureIO*> read;
        // The done pictures are collected and their preload state set to 0, so that this pass
        // leaves none of them marked as loading.
        for (TPictureIO* picture : queue.CollectDone(read)) picture->SetPreloadState(0);
        return order;
    };

    StartAnimation(data, -1, false, 100.0f, -1);
    EXPECT_EQ(readOrder(), (std::vector<std::string>{"f0.png", "f1.png", "f2.png", "f3.png", "f4.png"}));
    // Ends the first animation so that its pictures cannot mix into the order checked for the
    // instance.
    DeleteAllAnimations();

    // An instance queues everything last; drawing frame 2 raises frames 3 and 4.
    TGAnimation* instance = InstantiateAnimation(data, false, 100.0f);
    ASSERT_NE(instance, nullptr);
    // The pause is 100, so each update of 100 moves on one frame: 0 to 1, then 1 to 2.
    UpdateAnimations(100);
    UpdateAnimations(100);
    ASSERT_EQ(instance->GetCurrentSpriteIndex(), 2);
    instance->Draw(Matrix3::Identity(), 1.0f, 0xFFFFFF, nullptr);
    const std::vector<std::string> order = readOrder(); // the drawn frame was read at once
    // Guards the two index reads below. What follows f3 and f4 is left open, as just the raised
    // pair matters here.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "f3.png");
    EXPECT_EQ(order[1], "f4.png");
}
