// Frame deletion, strip drags, copy and paste, drops and sequence insertion: the exact command
// strings, their undo-group marks and labels, and one undo and redo step each.
#include <gtest/gtest.h>

#include "editor/properties/animation/AnimationFrameCommands.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {
// Fills the one integer placeholder of a command text. The format may contain object references,
// which must hold no percent sign of their own, and a result of 200 characters or more would be
// cut.
std::string Index(const char* format, int value) {
    char text[200];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
} // namespace

// The commands are compared with their undo mark in front: 1 opens a group, 2 closes it, and 0
// stands for a command inside a group or one that is a step by itself. ExpectOneStep then checks
// that undo and redo take the whole change at once.
class FrameCommandsTest : public FrameEditingTest {};

TEST_F(FrameCommandsTest, DeletingSeveralFramesIsOneGroupFromTheHighestDown) {
    SetSprites(walk, {"f0", "f1", "f2", "f3", "f4", "f5"});
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 11, 12, 13, 14, 15}, 0);
    const TQelObjRef at1 = AddPropertyFrame(walk, 1), at3 = AddPropertyFrame(walk, 3);
    const TQelObjRef at5 = AddPropertyFrame(walk, 5);
    // The references are read now because two of these objects are deleted by the call under test.
    const std::string w = Ref(walk), f1 = Ref(at1), f3 = Ref(at3), f5 = Ref(at5);
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    // Frames go in the order 4, 3, 1. A removal shifts what lies behind it, so starting from the
    // highest keeps the lower indices valid.
    ASSERT_TRUE(DeleteFrames(Context(walk, 1, {1, 3, 4})));
    EXPECT_EQ(Sprites(walk), "f0 f2 f5");
    EXPECT_EQ(WalkSteps(walk), "10 12 15");
    EXPECT_EQ(FrameIndices(walk), "2");
    const std::string walkStep = "removeValue(VAnimationWalkSteps," + w + ",{flags=1,index=%d})";
    const std::string sprite = "removeValue(VAnimationSprites," + w + ",{flags=1,index=%d})";
    // For each frame the walk step goes first, then the property frame on it if there is one, then
    // the later property frames move down, and the picture goes last. Frame 4 has no property
    // frame, so no object is deleted for it. The one at 5 is moved three times, to 4, 3 and 2.
    const std::vector<std::string> expected = {
        "1 " + Index(walkStep.c_str(), 4), "0 setValue(VAnimationFrameIndex,4," + f5 + ")",
        "0 " + Index(sprite.c_str(), 4),   "0 " + Index(walkStep.c_str(), 3),
        "0 deleteObject(" + f3 + ")",      "0 setValue(VAnimationFrameIndex,3," + f5 + ")",
        "0 " + Index(sprite.c_str(), 3),   "0 " + Index(walkStep.c_str(), 1),
        "0 deleteObject(" + f1 + ")",      "0 setValue(VAnimationFrameIndex,2," + f5 + ")",
        "2 " + Index(sprite.c_str(), 1)};
    EXPECT_EQ(CommandsFrom(start), expected);
    EXPECT_FALSE(LabelAt(Queue().GetCurrentIndex()).empty());
    ExpectOneStep(before, Snapshot());
}

TEST_F(FrameCommandsTest, DeletingAPlainFrameIsOneUnmarkedRemoval) {
    SetSprites(animation, {"a", "b"});
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    ASSERT_TRUE(DeleteFrames(Context(animation, 0, {0})));
    // With no walk steps and no property frames a single command is left. It needs neither a group
    // nor a label.
    EXPECT_EQ(CommandsFrom(start),
              std::vector<std::string>{"0 removeValue(VAnimationSprites," + Ref(animation) + ",{flags=1,index=0})"});
    EXPECT_EQ(LabelAt(start), "");
    ExpectOneStep(before, Snapshot());
}

TEST_F(FrameCommandsTest, DeletingWithoutAnimationOrValidFrameIsRefused) {
    SetSprites(animation, {"a"});
    LogRecorder log(LOG_ERROR);
    const std::string before = Snapshot();
    EXPECT_FALSE(DeleteFrames(Context(TQelObjRef(), 0, {0})));
    // The selection {0} would be valid, but the current index 1 is past the single frame, and that
    // is enough to refuse.
    EXPECT_FALSE(DeleteFrames(Context(animation, 1, {0})));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Can't delete frame, no animation or no valid frame selected.");
}

TEST_F(FrameCommandsTest, ModelAndSkeletonDeletionsTouchOnlyThePropertyFramesAtTheFrame) {
    for (const AnimationKind kind : {AnimationKind::Model, AnimationKind::Bones}) {
        const TQelObjRef at2 = AddPropertyFrame(animation, 2);
        TQelObjRef at4 = AddPropertyFrame(animation, 4);
        // The text is built before the deletion, while the object still exists.
        const std::string deleted = "0 deleteObject(" + Ref(at2) + ")";
        const std::string before = Snapshot();
        const int32_t start = NextCommandPosition();
        FrameContext context = Context(animation, 2, {2}, kind);
        // A model or skeleton has no picture list to count, so the number of frames is set by
        // hand. Frame 2 has to lie within it.
        context.frameCount = 10;
        ASSERT_TRUE(DeleteFrames(context));
        EXPECT_EQ(CommandsFrom(start), std::vector<std::string>{deleted});
        // The later property frame stays at 4. The frames of a model or skeleton aren't removed,
        // so nothing moves down as it does with pictures.
        EXPECT_EQ(FrameIndices(animation), "4");
        ExpectOneStep(before, Snapshot());
        // Removes the remaining property frame, so the second kind starts without any.
        at4.DeleteObject();
    }
}

TEST_F(FrameCommandsTest, DraggedFramesMoveWithTheirPropertyFrames) {
    struct Case {
        // The insertion index counts in the strip before the move. A forward move therefore ends
        // one lower, as the original in front of it goes away: 0 to 4 ends at 3. A backward move
        // ends at the index itself, 3 to 1 at 1.
        int32_t count, from, insertion, current;
        const char* sprites;
        const char* frames;
        int32_t removed;
    };
    // Property frames sit at 0, 1, ... in that order; each stays with its picture, also the one
    // at the insertion index of a forward move.
    const Case cases[] = {{4, 0, 4, 3, "b c d a", "3 0 1 2", 0},
                          {4, 3, 1, 1, "a d b c", "0 2 3 1", 4},
                          {5, 0, 3, 2, "b c a d e", "2 0 1 3 4", 0}};
    for (const Case& c : cases) {
        const std::vector<std::string> pictures = {"a", "b", "c", "d", "e"};
        SetSprites(animation, std::vector<std::string>(pictures.begin(), pictures.begin() + c.count));
        std::vector<TQelObjRef> frames;
        for (int32_t i = 0; i < c.count; ++i)
            frames.push_back(AddPropertyFrame(animation, i));
        const std::string before = Snapshot();
        const int32_t start = NextCommandPosition();
        EXPECT_EQ(MoveDroppedFrame(Context(animation, c.from), c.insertion), c.current);
        EXPECT_EQ(Sprites(animation), c.sprites);
        EXPECT_EQ(FrameIndices(animation), c.frames);
        const std::vector<std::string> commands = CommandsFrom(start);
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands.front(), "1 insertValue(VAnimationSprites,{path='" + std::string(1, "abcd"[c.from]) +
                                        "',position={x=0,y=0},pause=-1}," + Ref(animation) +
                                        Index(",{flags=1,index=%d})", c.insertion));
        // The copy is inserted before the original is removed. In a backward move the copy pushes
        // the original up by one, so index 4 is removed for a frame that was at 3.
        EXPECT_EQ(commands.back(), "2 removeValue(VAnimationSprites," + Ref(animation) +
                                       Index(",{flags=1,index=%d,flush=true})", c.removed));
        EXPECT_EQ(LabelAt(start), "Move frame of Swing");
        ExpectOneStep(before, Snapshot());
        // SetSprites replaces the pictures alone, so the property frames are deleted here before
        // the next case adds its own.
        for (TQelObjRef& frame : frames)
            frame.DeleteObject();
    }
}

TEST_F(FrameCommandsTest, DropsOutsideTheFramesChangeNothing) {
    SetSprites(animation, {"a", "b"});
    const std::string before = Snapshot();
    // Two frames allow a source of 0 or 1 and an insertion at 0, 1 or 2, where 2 is behind the
    // last one. The calls step over both limits at both ends.
    EXPECT_EQ(MoveDroppedFrame(Context(animation, -1), 1), std::nullopt);
    EXPECT_EQ(MoveDroppedFrame(Context(animation, 0), 3), std::nullopt);
    EXPECT_EQ(MoveDroppedFrame(Context(animation, 2), 0), std::nullopt);
    EXPECT_EQ(MoveDroppedFrame(Context(animation, 0), -1), std::nullopt);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(FrameCommandsTest, CopyWithNothingSelectedAndPasteIntoAnEmptyAnimation) {
    SetSprites(animation, {"a", "b"});
    CopyFrames(Context(animation, 0, {}));
    SetSprites(walk, {});
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    // An empty copy pastes nothing, but the paste is an undo step at index 0 all the same.
    PasteFrames(Context(walk, -1));
    EXPECT_EQ(CommandsFrom(start), std::vector<std::string>{"0 pasteValue(" + Ref(walk) + ",0)"});
    EXPECT_EQ(Sprites(walk), "");

    // The selection is given backwards, yet the frames are pasted as "a b": the order of the strip
    // counts, not the order of selection.
    CopyFrames(Context(animation, 1, {1, 0}));
    const std::string empty = Snapshot();
    PasteFrames(Context(walk, -1));
    EXPECT_EQ(Sprites(walk), "a b");
    ExpectOneStep(empty, Snapshot());
    // The empty paste added a command but left the data as it was.
    EXPECT_EQ(before, empty);
}

TEST_F(FrameCommandsTest, ADroppedPictureAppendsWithItsWalkStepInOneStep) {
    SetSprites(walk, {"a", "b"});
    walk.SetFloatList(XmlId::AnimationWalkSteps, {5, 6, 7}, 0);
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    // The current frame is 0, but a dropped picture goes to the end, index 2. A walk step exists
    // there, the 7, so it is overwritten with 120 in the same group. The backslash of the path is
    // stored as a slash.
    EXPECT_EQ(AppendPictureFrame(Context(walk, 0), u"pics\\c.png"), 2);
    EXPECT_EQ(CommandsFrom(start),
              (std::vector<std::string>{
                  "1 setValue(VAnimationWalkSteps,120," + Ref(walk) + ",{flags=1,index=2})",
                  "2 insertValue(VAnimationSprites,{path='pics/c.png',position={x=0,y=0},pause=-1}," + Ref(walk) +
                      ",{flags=1,index=2})"}));
    EXPECT_EQ(WalkSteps(walk), "5 6 120");
    ExpectOneStep(before, Snapshot());

    // Without a walk step at the index the insertion stands alone.
    const int32_t next = NextCommandPosition();
    // Three pictures and three walk steps now: index 3 has no step to overwrite, so one command
    // with the mark 0 is enough.
    EXPECT_EQ(AppendPictureFrame(Context(walk, 0), u"d.png"), 3);
    ASSERT_EQ(CommandsFrom(next).size(), 1u);
    EXPECT_EQ(CommandsFrom(next)[0].substr(0, 2), "0 ");
}

TEST_F(FrameCommandsTest, SequencesInsertAfterTheCurrentFrameAsOneStep) {
    SetSprites(animation, {"a", "b"});
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    // The files follow the current frame 0, at indices 1, 2 and 3. The numbers in their names
    // don't set the index: walk_5 comes right after walk_2, without a gap.
    InsertSequenceFiles(Context(animation, 0), {{u"w\\walk_1.png", 1}, {u"w\\walk_2.png", 2}, {u"w\\walk_5.png", 5}});
    EXPECT_EQ(Sprites(animation), "a w/walk_1.png w/walk_2.png w/walk_5.png b");
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_EQ(commands.size(), 3u);
    const std::string tail = "," + Ref(animation) + ",{flags=1,index=%d})";
    EXPECT_EQ(commands[0],
              "1 insertValue(VAnimationSprites,{path='w/walk_1.png',position={x=0,y=0},pause=-1}" +
                  Index(tail.c_str(), 1));
    EXPECT_EQ(commands[1].substr(0, 2), "0 ");
    EXPECT_EQ(commands[2],
              "2 insertValue(VAnimationSprites,{path='w/walk_5.png',position={x=0,y=0},pause=-1}" +
                  Index(tail.c_str(), 3));
    EXPECT_EQ(LabelAt(start), "Load sequence into Swing");
    ExpectOneStep(before, Snapshot());

    const std::string three = Snapshot();
    const int32_t single = NextCommandPosition();
    // With no current frame, -1, the insertion goes to the front. One file needs no group, so its
    // command carries the mark 0.
    InsertSequenceFiles(Context(animation, -1), {{u"x_7.png", 7}});
    ASSERT_EQ(CommandsFrom(single).size(), 1u);
    EXPECT_EQ(CommandsFrom(single)[0].substr(0, 2), "0 ");
    EXPECT_EQ(Sprites(animation).substr(0, 8), "x_7.png ");
    ExpectOneStep(three, Snapshot());
}
