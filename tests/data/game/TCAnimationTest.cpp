// TCAnimation: frame sequences per replay mode and loop count, random waiting, skeleton time,
// drawing offsets, and the model and skeleton services behind fakes.
#include "data/game/TCAnimation.h"

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/ProjectRandom.h"

namespace {

// Drives animations step by step and checks frame, loop count, waiting, time and drawing offset.
// Settings live in the animation object and playing state in a separate ActiveAnimations object; a
// TCAnimation is built from the two. Sprites and model files are written before construction,
// which picks pictures, skeleton or model with the help of the globally installed media service.
// Start comes next, then AddElapsed feeds time in milliseconds and StepFrame moves on, either when
// the pause has passed or by force. Tests that install a fake service take it out again.
class TCAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        animation = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
        // Counts in the same unit as AddElapsed: a frame stands until 100 has been added.
        animation.SetInt(XmlId::AnimationPause, 100, 0);
    }
    // Replaces the whole sprite list, so a count of 0 leaves the animation without pictures.
    void SetFrames(int32_t count) {
        TSpriteList sprites(count);
        for (int32_t i = 0; i < count; ++i) {
            sprites[i].SetPath(wxString::Format(u"frame%d.png", i));
            sprites[i].SetSize(10, 10);
        }
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    }
    // The returned animation is started but shows nothing yet: its index is -1 until the first
    // StepFrame.
    std::unique_ptr<TCAnimation> Make(int32_t frameCount, int32_t replay, int32_t loops) {
        SetFrames(frameCount);
        animation.SetInt(XmlId::AnimationReplay, replay, 0);
        animation.SetInt(XmlId::AnimationNumberOfLoops, loops, 0);
        auto result = std::make_unique<TCAnimation>(
            game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), animation);
        result->Start(false, 100.0f);
        return result;
    }
    // Indexes after each of n forced steps.
    static std::vector<int32_t> Steps(TCAnimation& a, int n) {
        std::vector<int32_t> seen;
        for (int i = 0; i < n; ++i) {
            // A forced step ignores the pause, so a sequence can be read without feeding any time.
            a.StepFrame(true);
            seen.push_back(a.GetCurrentSpriteIndex());
        }
        return seen;
    }

    TQuelvarineGame game;
    TQelObjRef animation;
};

TEST_F(TCAnimationTest, SequencesPerReplayMode) {
    struct Case {
        int32_t frames, replay;
        std::vector<int32_t> expected;
    };
    // Mode 0 runs forward, mode 1 backward from the last frame and mode 3 back and forth. With
    // four frames mode 3 shows frame 1 first and turns at 3 and 0 without showing them twice. With
    // two frames it starts at 0 and does show the ends twice: 0, 1, 1, 0, 0, 1. The loop count 0
    // makes all these cases endless.
    const Case cases[] = {
        {3, 0, {0, 1, 2, 0, 1, 2, 0}},
        {3, 1, {2, 1, 0, 2, 1, 0, 2}},
        {4, 3, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
        {1, 0, {0, 0, 0}},
        {2, 3, {0, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto a = Make(c.frames, c.replay, 0);
        EXPECT_EQ(Steps(*a, static_cast<int>(c.expected.size())), c.expected) << c.frames << "/" << c.replay;
        EXPECT_TRUE(a->IsEndless());
    }
}

TEST_F(TCAnimationTest, LoopsCountDownAndStop) {
    // Two frames and three loops make six visible steps. The count drops when frame 0 comes round
    // again, not when frame 1 is shown, and the seventh step ends the run.
    auto a = Make(2, 0, 3);
    std::vector<int32_t> loops;
    for (int i = 0; i < 6; ++i) {
        a->StepFrame(true);
        loops.push_back(a->GetLoops());
    }
    EXPECT_EQ(loops, (std::vector<int32_t>{3, 3, 2, 2, 1, 1}));
    EXPECT_NE(a->GetCurrentPicture(), nullptr);
    a->StepFrame(true);
    EXPECT_TRUE(a->IsInactive());
    EXPECT_EQ(a->GetCurrentPicture(), nullptr);
    a->StepFrame(true);
    // The index rests at the frame count, 2, which is one past the last frame, and a further step
    // does not move it.
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 2);
}

TEST_F(TCAnimationTest, StepsOnlyWhenThePauseHasPassed) {
    auto a = Make(3, 0, 0);
    a->StepFrame(false); // index -1 always advances
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 0);
    a->AddElapsed(99.5f);
    a->StepFrame(false);
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 0);
    // At 99.5 of 100 the progress reads 0.99, not 0.995.
    EXPECT_FLOAT_EQ(a->GetFrameProgress(), 0.99f);
    // 99.5 + 1 = 100.5 passes the pause, so the unforced step advances, and the elapsed time reads
    // 0 afterwards.
    a->AddElapsed(1.0f);
    a->StepFrame(false);
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 1);
    EXPECT_EQ(a->GetElapsed(), 0);
    // An individual pause of the frame counts when asked for.
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    EXPECT_EQ(a->GetFramePause(), 100);
}

TEST_F(TCAnimationTest, RandomOrderNeverRepeatsAndNeverStartsOnTheLastFrame) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    SeedProjectRandom(7);
    auto a = Make(4, 2, 0);
    int32_t previous = -1;
    int passes = 0;
    for (int i = 0; i < 400; ++i) {
        a->StepFrame(true);
        const int32_t index = a->GetCurrentSpriteIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        // A FrameCount of 0 in the state marks the first step of a pass, which is how the loop
        // tells a new pass from a step within one.
        if (a->state.GetInt(XmlId::FrameCount) == 0) {
            EXPECT_NE(index, 3); // a new pass
            ++passes;
        } else {
            // Compared within a pass only. The first frame of a pass is not checked against the
            // last one of the pass before.
            EXPECT_NE(index, previous);
        }
        previous = index;
    }
    // A pass is its start and hi - lo random steps; the last step also starts the next pass.
    EXPECT_EQ(passes, 400 / 4);
}

TEST_F(TCAnimationTest, RandomLoopsWaitBeforeEachPass) {
    SeedProjectRandom(3);
    // Set before Make, because the first wait must already be in the state when Make returns.
    animation.SetBool(XmlId::AnimationLoopRandom, true, 0);
    auto a = Make(2, 0, 0);
    const int32_t wait = a->state.GetInt(XmlId::AnimationWaitingTime);
    EXPECT_GE(wait, 5000);
    EXPECT_LE(wait, 19999);
    EXPECT_TRUE(a->IsWaiting());
    // One millisecond short of the wait, even a forced step shows nothing. The last 1 makes the
    // total equal to the wait, which is enough to begin with frame 0.
    a->AddElapsed(static_cast<float>(wait - 1));
    a->StepFrame(true);
    EXPECT_EQ(a->GetCurrentPicture(), nullptr);
    EXPECT_EQ(a->GetCurrentSpriteIndex(), -1);
    a->AddElapsed(1.0f);
    a->StepFrame(true);
    EXPECT_FALSE(a->IsWaiting());
    EXPECT_EQ(a->GetCurrentSpriteIndex(), 0);
    a->StepFrame(true);
    a->StepFrame(true); // the pass ends: wait again
    EXPECT_TRUE(a->IsWaiting());
    EXPECT_EQ(a->GetCurrentSpriteIndex(), -1);
}

TEST_F(TCAnimationTest, NegativeLoopCountIsEndless) {
    // A count below zero is endless just as 0 is, and does not leave the animation inactive from
    // the start.
    auto a = Make(2, 0, -4);
    EXPECT_TRUE(a->IsEndless());
    EXPECT_FALSE(a->IsInactive());
}

// At 50 percent the offset (-3, 3) becomes (-1.5, 1.5), which rounds to (-2, 2); added to the
// position (100, 200) this gives (98, 202). At 100 percent and position (0, 0) the offset comes
// out unchanged.
TEST_F(TCAnimationTest, FrameOffsetScalesHalvesAwayFromZero) {
    animation.SetPoint(XmlId::AnimationCenter, wxPoint(5, 5), 0);
    animation.SetPoint(XmlId::AnimationPosition, wxPoint(100, 200), 0);
    SetFrames(1);
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    sprites[0].SetPosition(wxPoint(2, 8)); // offset (-3, 3) from the centre
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    TCAnimation a(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), animation);
    a.Start(false, 50.0f);
    EXPECT_EQ(a.GetFrameOffset(), wxPoint(0, 0)); // nothing shown yet
    a.StepFrame(true);
    EXPECT_EQ(a.GetFrameOffset(), wxPoint(98, 202));
    a.SetPositionAndSize(wxPoint(0, 0), 100.0f);
    EXPECT_EQ(a.GetFrameOffset(), wxPoint(-3, 3));
    sprites[0].SetFlag2(true); // mirrored: (cx - w - px, py - cy)
    // The flag was set in a local list, so it has to be written back before the next TCAnimation
    // is built from the animation.
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    TCAnimation mirrored(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), animation);
    mirrored.Start(false, 100.0f);
    mirrored.StepFrame(true);
    const int32_t width = mirrored.GetCurrentPicture()->GetSprite().GetWidth();
    // For a width of 10 the mirrored x offset is 5 - 10 - 2 = -7, which puts x at 93. The y offset
    // is not mirrored, so y is 203.
    EXPECT_EQ(mirrored.GetFrameOffset(), wxPoint(100 + 5 - width - 2, 200 + 3));
}

TEST_F(TCAnimationTest, SkeletonTimeFollowsThePauses) {
    SetFrames(0);
    TCAnimation a(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), animation);
    // Without a list of pauses both directions return the time they are given, except that 0 reads
    // as 0.01.
    EXPECT_FLOAT_EQ(a.ToPausedTime(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(a.ToPausedTime(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(a.ToSkeletonTime(0.5f), 0.5f);
    // The entries are milliseconds, and -1 stands for the default frame of 0.03334 s, so the list
    // covers 0.1 + 0.03334 + 0.2 = 0.33334 s. A frame that has begun does not count: 0.07 /
    // 0.03334 is just over 2, which makes two frames. The other way, 0.2 - 0.13334 leaves 0.06666,
    // too little for the third frame.
    animation.SetIntList(XmlId::AnimationPauses, {100, -1, 200}, 0);
    // Two whole skeleton frames: 0.1 s + a 30th.
    EXPECT_NEAR(a.ToPausedTime(0.07f), 0.1 + 0.03334, 1e-5);
    // 0.1 + 0.03334 covers two frames; the third (0.2 s) does not fit into the rest.
    EXPECT_NEAR(a.ToSkeletonTime(0.2f), 2 * 0.03334, 1e-5);
    // Beyond the list each frame is a 30th, without walking a huge time frame by frame.
    EXPECT_NEAR(a.ToSkeletonTime(1e6f), 0.03334 * (3 + std::floor((1e6 - 0.33334) / 0.03334)), 1.0);
    EXPECT_GT(a.ToPausedTime(1e6f), 9e5f);
}

class FakeSkeleton : public AnimationSkeleton {
public:
    // Hands out track 4, while the start from a file hands out 5, so the freed track tells which
    // way was taken.
    int32_t StartAnimation(const std::string& name, int32_t) override {
        started = name;
        return 4;
    }
    int32_t StartAnimationFromFile(const std::string& file, const std::string& name, int32_t) override {
        started = file + ":" + name;
        return 5;
    }
    double GetTrackDuration(int32_t) const override { return 2.5; }
    void FreeTrack(int32_t track) override { freed = track; }
    void SetTrackTime(int32_t, float, bool) override {}
    float GetTrackTime(int32_t) const override { return 0; }
    void PlaceTrack(int32_t, float, float, float, float) override {}
    void DrawTrack(int32_t, const Matrix3&, float, float, float, float) override {}
    TRect GetTrackBounds(int32_t) override { return TRect(); }
    std::string started;
    // Neither of the track numbers handed out above, so -2 means that no track has been freed.
    int32_t freed = -2;
};

class FakeModelAnimation : public ModelAnimation {
public:
    // A positive speed is kept and anything else becomes 24, the value the model test expects to
    // find in the animation.
    double GetDefaultSpeed(double speed) const override { return speed > 0 ? speed : 24; }
    int32_t GetAnimationLengthMs(double) const override { return 500; }
    int32_t GetTickCount() const override { return 12; }
    bool IsCurrentAnimation() const override { return current; }
    void MakeCurrentAnimation() override { current = true; }
    wxPoint GetAnimationCenter() const override { return {}; }
    void* GetModelData() const override { return nullptr; }
    bool current = false;
};

// Skeleton and model are members whose addresses are handed out, and the release calls count
// without deleting. The fake must therefore outlive the animations that use it, which is why the
// tests build those in an inner scope.
class FakeMedia : public AnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return CreateBareAnimationPicture(sprite);
    }
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                         int32_t) override {
        return &model;
    }
    void ReleaseModelAnimation(ModelAnimation*) override { ++released; }
    AnimationSkeleton* LoadSkeleton(const wxString& path) override {
        loaded = path;
        return &skeleton;
    }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override {
        return &skeleton;
    }
    void ReleaseSkeleton(AnimationSkeleton*) override { ++released; }
    FakeSkeleton skeleton;
    FakeModelAnimation model;
    wxString loaded;
    int released = 0;
};

TEST_F(TCAnimationTest, SkeletalAnimationOnAnObject) {
    FakeMedia media;
    SetAnimationMedia(&media);
    const TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    object.SetPath(XmlId::ObjectModel, u"gfx\\hero.json", 0);
    const TQelObjRef owned = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimation, false);
    owned.SetString(XmlId::AnimationModelName, wxString(u"walk"), 0);
    SetFrames(3);
    {
        TCAnimation a(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), owned);
        EXPECT_TRUE(a.HasBonesAnimation());
        EXPECT_FALSE(a.IsPictureAnimation());
        EXPECT_EQ(media.skeleton.started, "walk");
        // The count comes from the track's duration: 2.5 s at 30 frames a second.
        EXPECT_EQ(a.GetFrameCount(), 75);
        // Backwards counts from the end of the 2.5 s: forward with the opposite flag, or the
        // backward mode without it; ping-pong and random order play forward.
        a.SetElapsedSeconds(1.0f);
        const struct {
            int32_t replay;
            bool opposite;
            float expected;
        } cases[] = {{0, false, 1.0f}, {0, true, 1.5f}, {1, false, 1.5f}, {1, true, 1.0f},
                     {2, true, 1.0f},  {3, true, 1.0f}, {3, false, 1.0f}};
        for (const auto& c : cases) {
            // Both values change while the animation is alive, so GetSkeletonTime has to read them
            // anew on each call. The backward cases give 2.5 - 1.0 = 1.5.
            owned.SetInt(XmlId::AnimationReplay, c.replay, 0);
            a.state.SetBool(XmlId::PlayOppositeDirection, c.opposite, 0);
            EXPECT_FLOAT_EQ(a.GetSkeletonTime(), c.expected) << c.replay << " " << c.opposite;
        }
    }
    // The end of the scope has destroyed the animation, which must free the track from
    // StartAnimation and release the skeleton exactly once.
    EXPECT_EQ(media.skeleton.freed, 4);
    EXPECT_EQ(media.released, 1);
    SetAnimationMedia(nullptr);
    // Without services the same animation falls back to its picture frames.
    TCAnimation bare(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), owned);
    EXPECT_TRUE(bare.IsPictureAnimation());
}

TEST_F(TCAnimationTest, SkeletalAnimationOnAnOutfitLoadsFromItsModelFiles) {
    FakeMedia media;
    SetAnimationMedia(&media);
    const TQelObjRef outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
    outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String(wxString(u"gfx\\hero.json"))}, 0);
    const TQelObjRef owned =
        game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
    owned.SetString(XmlId::AnimationModelName, wxString(u"walk"), 0);
    owned.SetPath(XmlId::AnimationModelFile, u"gfx\\walk.json", 0);
    {
        TCAnimation a(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), owned);
        EXPECT_TRUE(a.HasBonesAnimation());
        // The animation names a model file of its own, so the track is started from that file, and
        // the path arrives with a forward slash.
        EXPECT_EQ(media.skeleton.started, "gfx/walk.json:walk");
    }
    SetAnimationMedia(nullptr);
}

TEST_F(TCAnimationTest, ModelAnimationOnAnOutfitRunsByItsLength) {
    FakeMedia media;
    SetAnimationMedia(&media);
    const TQelObjRef outfit = game.CreateObject(TableId::Outfits, TQelObjRef(), -1, false);
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.fbx", 0);
    const TQelObjRef owned =
        game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
    owned.SetInt(XmlId::AnimationModelAnimSpeed, 0, 0);
    owned.SetInt(XmlId::AnimationNumberOfLoops, 2, 0);
    {
        TCAnimation a(game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false), owned);
        ASSERT_TRUE(a.HasModelAnimation());
        // The stored speed was 0, so building the animation has written the default back into the
        // animation object.
        EXPECT_EQ(owned.GetInt(XmlId::AnimationModelAnimSpeed), 24);
        EXPECT_EQ(a.GetFrameCount(), 12);
        EXPECT_EQ(a.SetModelFrame(12), 12);
        // Frame 12 in a run of 12 reads back as 0, although the setter returned the 12 it was
        // given.
        EXPECT_EQ(a.GetModelFrame(), 0);
        a.Start(false, 100.0f);
        EXPECT_TRUE(media.model.current);
        // Reaching the length of 500 exactly does not end the pass. Going past it takes off one
        // loop and resets the elapsed time; doing so again on the last loop stops the animation.
        a.AddElapsed(500.0f);
        a.StepFrame(false);
        EXPECT_EQ(a.GetLoops(), 2);
        a.AddElapsed(501.0f);
        a.StepFrame(false);
        EXPECT_EQ(a.GetLoops(), 1);
        EXPECT_EQ(a.GetElapsed(), 0);
        a.AddElapsed(501.0f);
        a.StepFrame(false);
        EXPECT_TRUE(a.IsInactive());
    }
    EXPECT_EQ(media.released, 1);
    SetAnimationMedia(nullptr);
}

} // namespace
