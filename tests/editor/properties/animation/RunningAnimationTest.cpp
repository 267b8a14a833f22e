// The running copy follows the sprite list through drags, deletions, pastes, undo and redo,
// also when their notifications arrive in one batch, and plays, pauses and resumes.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/RunningAnimation.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/platform/LogRecorder.h"

// Checks a RunningAnimation against the sprite list it was loaded from. The fixture loads four
// one-letter frames, the tests edit the list by frame commands, scripts or undo, and Step then
// delivers the queued link notifications and compares the copy's picture paths with the list. A
// test that edits the list calls Step before it reads the copy's frames or current index. The
// rebuild counter tells an update in place from a copy built again.
class RunningAnimationTest : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        SetSprites(animation, {"a", "b", "c", "d"});
        running = std::make_unique<RunningAnimation>(game);
        running->Load(animation, animation);
    }
    void TearDown() override {
        // The copy goes first, while the game it was constructed with is still set up.
        running.reset();
        FrameEditingTest::TearDown();
    }
    // Reads the paths from the copy's own pictures, not from the animation, so a frame the copy
    // missed or kept too long shows up as a difference.
    std::string Shown() {
        std::string paths;
        TEditableAnimation& copy = *running->Get();
        for (int32_t i = 0; i < copy.GetFrameCount(); ++i)
            paths += (paths.empty() ? "" : " ") + copy.GetFramePicture(i)->GetSprite().GetPathRef().ToStdString();
        return paths;
    }
    void Step() {
        FlushLinkNotifications();
        EXPECT_EQ(Shown(), Sprites(animation));
    }
    std::unique_ptr<RunningAnimation> running;
};

TEST_F(RunningAnimationTest, FramesFollowEditsDeliveredAtOnceOrInABatch) {
    EXPECT_EQ(Shown(), "a b c d");
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 0);
    MoveDroppedFrame(Context(animation, 0), 4);
    Step();
    EXPECT_EQ(Shown(), "b c d a");
    // Indices 0 and 2 of b c d a are b and d, which leaves c a.
    DeleteFrames(Context(animation, 0, {0, 2}));
    Step();
    CopyFrames(Context(animation, 0, {0, 1}));
    // The copied c a goes in behind frame 0, which gives c, then c a, then a.
    PasteFrames(Context(animation, 0));
    Step();
    EXPECT_EQ(Shown(), "c c a a");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(EditorUndo());
        Step();
    }
    EXPECT_EQ(Shown(), "a b c d");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(EditorRedo());
        Step();
    }
    // Edits whose notifications are still queued when more edits come: the copy is built again.
    const int32_t rebuilt = running->GetRebuildCount();
    // Each index counts in the list as the edit before left it: c c a a becomes x c c a a, then x
    // c c a, then x y c a. No Step comes between, so the first notifications tell of a list that
    // has changed again since.
    Run("insertValue(VAnimationSprites,{path='x'}," + Ref(animation) + ",{flags=1,index=0})");
    Run("removeValue(VAnimationSprites," + Ref(animation) + ",{flags=1,index=3})");
    Run("setValue(VAnimationSprites,{path='y'}," + Ref(animation) + ",{flags=1,index=1})");
    Step();
    EXPECT_GT(running->GetRebuildCount(), rebuilt);
}

TEST_F(RunningAnimationTest, AFrameChangedOutsideTheFramesIsLogged) {
    LogRecorder log(LOG_WARNING);
    QelLinkEvent event;
    event.field = XmlId::AnimationSprites;
    event.kind = ON_CHANGEFIELD;
    // Only four frames exist, so index 9 names none. The event goes straight to HandleEvent,
    // without the notification queue.
    event.index = 9;
    running->HandleEvent(&event);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Invalid frame index modified of animation 'Swing'.");
    EXPECT_EQ(Shown(), "a b c d");
}

TEST_F(RunningAnimationTest, InsertionsRightAfterTheCurrentFrameMakeTheNewOneCurrent) {
    running->Get()->SetCurrentFrame(1);
    Run("insertValue(VAnimationSprites,{path='x'}," + Ref(animation) + ",{flags=1,index=2})");
    Step();
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 2);
    // An insertion before the current frame keeps the same picture current: a b x c d becomes y a
    // b x c d, and x goes from index 2 to 3.
    Run("insertValue(VAnimationSprites,{path='y'}," + Ref(animation) + ",{flags=1,index=0})");
    Step();
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 3);
    // This removes the current x; the frame before it, b at index 2, becomes current.
    Run("removeValue(VAnimationSprites," + Ref(animation) + ",{flags=1,index=3})");
    Step();
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 2);
}

TEST_F(RunningAnimationTest, PlayPausesAndResumesButRestartsAfterAFrameListChange) {
    animation.SetInt(XmlId::AnimationPause, 100, 0);
    EXPECT_FALSE(running->IsPlaying());
    TEditableAnimation& copy = *running->Get();
    running->SetPlaying(true);
    EXPECT_TRUE(running->IsPlaying());
    // Time is fed by hand, so the frame reached does not depend on how fast the test runs.
    const auto advance = [&](int milliseconds) {
        copy.AddElapsed(float(milliseconds));
        copy.StepFrame(false);
    };
    advance(1);
    advance(150);
    advance(150);
    const int32_t reached = copy.GetCurrentSpriteIndex();
    EXPECT_GT(reached, 0);
    running->SetPlaying(false);
    EXPECT_FALSE(running->IsPlaying());
    running->SetPlaying(true);
    EXPECT_TRUE(running->IsPlaying());
    EXPECT_EQ(copy.GetCurrentSpriteIndex(), reached); // resumed where it stopped

    running->SetPlaying(false);
    Run("insertValue(VAnimationSprites,{path='x'}," + Ref(animation) + ",{flags=1,index=4})");
    Step();
    running->SetPlaying(true);
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), -1); // started again from the beginning
    advance(1);
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 0);
}

TEST_F(RunningAnimationTest, TheStateObjectGoesWithTheCopy) {
    // Counted with one copy loaded: two more loads must leave the number as it is, and Clear must
    // lower it by one.
    const int32_t states = game.GetObjectCount(TableId::ActiveAnimations);
    running->Load(walk, walk);
    running->Load(animation, animation);
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), states);
    running->Clear();
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveAnimations), states - 1);
    EXPECT_EQ(running->Get(), nullptr);
}

TEST_F(RunningAnimationTest, StepButtonsClampAndTheFieldsFollowTheCurrentFrame) {
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    sprites[1].SetPause(70);
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    // Two values for four frames: frame 1 shows 5.9 cut to 5, and frame 3 has no entry and shows
    // none.
    animation.SetFloatList(XmlId::AnimationWalkSteps, {4, 5.9f}, 0);
    running->Load(animation, animation);
    EXPECT_EQ(running->Step(FrameStep::Previous, 0, 4), 0); // no frame before the first
    EXPECT_EQ(running->Step(FrameStep::Next, 0, 4), 1);
    EXPECT_EQ(running->PauseShown(1), 70);
    EXPECT_EQ(running->WalkStepShown(), 5);
    EXPECT_EQ(running->Step(FrameStep::Last, 1, 4), 3);
    EXPECT_EQ(running->Step(FrameStep::Next, 3, 4), 3); // none after the last
    EXPECT_EQ(running->PauseShown(3), -1);
    EXPECT_EQ(running->WalkStepShown(), std::nullopt);
    EXPECT_EQ(running->Step(FrameStep::First, 3, 4), 0);
    running->ShowFrame(2);
    EXPECT_EQ(running->Get()->GetCurrentSpriteIndex(), 2);
}

TEST_F(RunningAnimationTest, ABatchOfInsertionsBuildsTheCopyAgainAtMostOnce) {
    std::vector<SequenceFile> files;
    for (int n = 0; n < 50; ++n)
        files.push_back({Utf8ToWxString("s_" + std::to_string(n) + ".png"), n});
    const int32_t rebuilt = running->GetRebuildCount();
    InsertSequenceFiles(Context(animation, 3), files);
    Step();
    // The limits are upper bounds, so a copy updated in place without a rebuild passes too.
    EXPECT_LE(running->GetRebuildCount(), rebuilt + 1);
    ASSERT_TRUE(EditorUndo());
    Step();
    EXPECT_LE(running->GetRebuildCount(), rebuilt + 2);
}
