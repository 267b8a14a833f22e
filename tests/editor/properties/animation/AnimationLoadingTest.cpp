// Loading an animation: which changes rebuild the running copy, where the current frame goes,
// the hidden centre, a mirror's own frames, the temporary mirrored animation and drops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/platform/LogRecorder.h"

// Checks the loading helpers against the shared test game, mostly by comparing the stored lists,
// the saved text and the position of the next undo command before and after a call. The temporary
// mirrored animation outlives single calls, so the fixture drops it after each test.
class AnimationLoadingTest : public FrameEditingTest {
protected:
    size_t SavedAnimations() {
        const std::string saved = Snapshot();
        size_t count = 0;
        // The blank in the search text keeps longer tag names that merely start the same way from
        // being counted. Searching resumes one character after each hit, so no hit is found twice.
        for (size_t at = saved.find("<Animation "); at != std::string::npos; at = saved.find("<Animation ", at + 1))
            ++count;
        return count;
    }
    void TearDown() override {
        // Must come before the base class takes the game down, because the temporary animation
        // belongs to that game.
        ResetTempMirroredAnimation();
        FrameEditingTest::TearDown();
    }
};

// A field of -1 also keeps the running copy. The fields that force a rebuild are listed as bare
// numbers, and the last two checks tie 284 and 708 to their names, so a renumbering is noticed.
TEST_F(AnimationLoadingTest, OnlyMirrorAndModelChangesRebuildTheRunningCopy) {
    for (int32_t field : {int32_t(XmlId::AnimationPause), int32_t(XmlId::AnimationNumberOfLoops),
                          int32_t(XmlId::AnimationReplay), int32_t(XmlId::AnimationSprites), -1})
        EXPECT_TRUE(KeepsRunningAnimation(field)) << field;
    for (int32_t field : {284, 708, 807, 808, 809})
        EXPECT_FALSE(KeepsRunningAnimation(field)) << field;
    EXPECT_EQ(int32_t(XmlId::AnimationMirror), 284);
    EXPECT_EQ(int32_t(XmlId::OutfitModel), 708);
}

// Inserting at or before the current frame moves it up by one: current 3, index 3 gives 4, index 4
// leaves 3. Removing at or before it moves it down by one, but not below 0: current 3, index 2
// gives 2, and current 0, index 0 stays 0. Without a current frame (-1) both end at 0.
TEST_F(AnimationLoadingTest, TheCurrentFrameFollowsInsertionsAndRemovals) {
    struct Case {
        int32_t current, index, afterInsert, afterRemove;
    };
    const Case cases[] = {{3, 4, 4, 3}, {3, 2, 4, 2}, {3, 3, 4, 2}, {3, 5, 3, 3}, {0, 0, 1, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentFrameAfterInsert(c.current, c.index), c.afterInsert) << c.current << " " << c.index;
        EXPECT_EQ(CurrentFrameAfterRemove(c.current, c.index), c.afterRemove) << c.current << " " << c.index;
    }
}

TEST_F(AnimationLoadingTest, AHiddenCentreIsResetWithoutUndoStep) {
    animation.SetPoint(XmlId::AnimationCenter, wxPoint(5, 9), 0);
    // An unchanged position after the call proves that no command was queued, although the point
    // was changed.
    const int32_t position = NextCommandPosition();
    ResetHiddenCenter(animation);
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationCenter), wxPoint(0, 0));
    EXPECT_EQ(NextCommandPosition(), position);
}

// Sprites, walk steps and property frames must all go, and a single undo must bring them back.
TEST_F(AnimationLoadingTest, AMirrorLosesItsOwnFramesInOneUndoStep) {
    walk.StoreLink(XmlId::AnimationMirror, animation, false, false);
    SetSprites(walk, {"a", "b"});
    walk.SetFloatList(XmlId::AnimationWalkSteps, {3, 4}, 0);
    AddPropertyFrame(walk, 0);
    AddPropertyFrame(walk, 1);
    // Taken after the preparations, so the comparison below covers the clearing alone.
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    EXPECT_TRUE(ClearMirrorFrames(walk));
    EXPECT_EQ(Sprites(walk), "");
    EXPECT_EQ(WalkSteps(walk), "");
    EXPECT_EQ(FrameIndices(walk), "");
    const std::vector<std::string> commands = CommandsFrom(start);
    // Fatal, because the first and last commands are read next.
    ASSERT_EQ(commands.size(), 6u);
    // The first command of the group starts with "1 " and the last with "2 "; the label hangs on
    // the last one, at start + 5 of six.
    EXPECT_EQ(commands.front().substr(0, 2), "1 ");
    EXPECT_EQ(commands.back(), "2 clearValue(VAnimationSprites," + Ref(walk) + ")");
    EXPECT_FALSE(LabelAt(start + 5).empty());
    ExpectOneStep(before, Snapshot());
    EditorUndo();
    FlushLinkNotifications();
    // Nothing to remove, or not a mirror: no step.
    const int32_t none = NextCommandPosition();
    EXPECT_FALSE(ClearMirrorFrames(animation));
    // Emptying the link makes this an ordinary animation, whose frames are its own and must not be
    // cleared.
    walk.StoreEmptyLink(XmlId::AnimationMirror, false);
    EXPECT_FALSE(ClearMirrorFrames(walk));
    EXPECT_EQ(NextCommandPosition(), none);
}

TEST_F(AnimationLoadingTest, TheTemporaryAnimationIsOursAndNeverSaved) {
    // A project animation that merely has the name is neither taken nor changed.
    TQelObjRef impostor = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
    impostor.SetName(TUtf8String(kTempMirroredAnimationName));
    // Counted with the impostor already in the project, so any increase later would come from the
    // temporary animation.
    const size_t saved = SavedAnimations();
    const TQelObjRef temp = GetTempMirroredAnimation(game);
    ASSERT_TRUE(temp.IsSet());
    EXPECT_NE(temp, impostor);
    EXPECT_TRUE(temp->IsTemporary());
    EXPECT_FALSE(temp.GetParent().IsSet());
    EXPECT_EQ(GetTempMirroredAnimation(game), temp);
    ResetTempMirroredAnimation();
    // Resetting does not hand out a second object for the same project: the next request returns
    // the one from before.
    EXPECT_EQ(GetTempMirroredAnimation(game), temp);

    SetSprites(animation, {"a", "b"});
    animation.SetInt(XmlId::AnimationPause, 70, 0);
    walk.SetInt(XmlId::AnimationDirection, 180, 0);
    // The two sources are split: sprites and pause come from the mirrored animation, while
    // direction, name and parent come from the mirror itself.
    FillTempMirroredAnimation(temp, walk, animation);
    EXPECT_EQ(Sprites(temp), "a b");
    TSpriteList sprites;
    temp.GetSpriteList(XmlId::AnimationSprites, sprites);
    // Each copied sprite carries the flag, although it was not set on the source.
    for (const TSprite& sprite : sprites)
        EXPECT_TRUE(sprite.GetFlag2());
    EXPECT_EQ(temp.GetInt(XmlId::AnimationPause), 70);
    EXPECT_EQ(temp.GetInt(XmlId::AnimationDirection), 180);
    EXPECT_EQ(temp.GetName().ToStdString(), "Walk");
    EXPECT_EQ(temp.GetParent(), outfit);
    // The source keeps its own flags; the saved project has no trace of the temporary one.
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    EXPECT_FALSE(sprites[0].GetFlag2());
    // The temporary animation has the outfit as its parent by now and still must not appear in the
    // saved text.
    EXPECT_EQ(SavedAnimations(), saved);
    EXPECT_EQ(impostor.GetName().ToWxString(), kTempMirroredAnimationName);
    EXPECT_EQ(impostor.GetListCount(XmlId::AnimationSprites), 0);
}

// The temporary animation is kept per project: asking for the second project's does not replace
// the first one's.
TEST_F(AnimationLoadingTest, AnotherProjectGetsItsOwnTemporaryAnimation) {
    const TQelObjRef first = GetTempMirroredAnimation(game);
    TQuelvarineGame other;
    const TQelObjRef second = GetTempMirroredAnimation(other);
    ASSERT_TRUE(second.IsSet());
    EXPECT_EQ(second.GetProject(), &other);
    EXPECT_EQ(GetTempMirroredAnimation(game), first);
    // The second game is destroyed at the end of this body, before TearDown runs, so its temporary
    // animation has to be dropped here.
    ResetTempMirroredAnimation();
}

TEST_F(AnimationLoadingTest, DroppedFilesInsideTheProjectAppendAFrame) {
    // The working directory belongs to the whole process, so it is remembered and put back at the
    // end for the tests that follow.
    const std::string saved = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(folder.Os().c_str()), 0);
    SetProjectSaved(true);
    std::ofstream(folder.Os("drop.png")) << "x";
    SetSprites(animation, {"a"});
    FrameContext context = Context(animation, 0);
    // The result is the index of the new frame: behind the single frame "a" that is 1. The path is
    // stored relative to the project folder, as "drop.png".
    EXPECT_EQ(AppendDroppedFile(context, folder.Os("drop.png"), nullptr), 1);
    EXPECT_EQ(Sprites(animation), "a drop.png");
    TempFolder outside;
    std::ofstream(outside.Os("far.png")) << "x";
    LogRecorder log(LOG_WARNING);
    // A file outside the project folder and a missing animation both give no index, and the frame
    // list stays as it was.
    EXPECT_EQ(AppendDroppedFile(Context(animation, 0), outside.Os("far.png"), nullptr), std::nullopt);
    EXPECT_EQ(AppendDroppedFile(Context(TQelObjRef(), 0), folder.Os("drop.png"), nullptr), std::nullopt);
    EXPECT_EQ(Sprites(animation), "a drop.png");
    SetProjectSaved(false);
    ASSERT_EQ(::chdir(saved.c_str()), 0);
}
