// Mouse drags and arrow keys on the frame editor's canvas: what each writes and when.
#include <gtest/gtest.h>

#include "editor/properties/animation/FrameCanvasInput.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"

// The input object is given the canvas state and the modes with each call and keeps just the drag
// in progress. The tests therefore call it without a page and read what it put into the command
// queue, mostly as exact command text. Frame 1 of two is current, with its sprite at (4, 5).
class FrameCanvasInputTest : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        SetSprites(animation, {"a", "b"});
        state.frames = Context(animation, 1);
        TSprite sprite(u"b");
        sprite.SetPosition(wxPoint(4, 5));
        // The drag starts from the position in this state and not from the stored frame. The state
        // isn't refreshed by a write, so a test that needs the new position sets it itself.
        state.currentSprite = sprite;
        // The size matters for skeletons: their origin at (300, 300) in the centre test belongs to
        // a canvas of 600 by 360.
        state.canvasWidth = 600;
        state.canvasHeight = 360;
    }
    FrameCanvasState state;
    AnimationEditorModes modes;
    FrameCanvasInput input;
};

TEST_F(FrameCanvasInputTest, ADragWritesOnceWithTheWholeOffset) {
    const int32_t start = NextCommandPosition();
    ASSERT_TRUE(input.LeftDown(state, modes, wxPoint(10, 10)));
    input.Move(state, modes, wxPoint(15, 12));
    input.Move(state, modes, wxPoint(19, 7));
    // The cursor went from (10, 10) to (19, 7), an offset of (9, -3), and (4, 5) plus that is (13,
    // 2). Until the release this position lives in the input object alone and the queue doesn't
    // grow.
    EXPECT_EQ(input.GetDraggedSpritePosition(), wxPoint(13, 2));
    EXPECT_EQ(NextCommandPosition(), start);
    EXPECT_TRUE(input.LeftUp(state, modes, wxPoint(19, 7)));
    EXPECT_EQ(CommandsFrom(start),
              std::vector<std::string>{"0 setValue(VAnimationSprites,{path='b',position={x=13,y=2},pause=-1}," +
                                       Ref(animation) + ",{flags=1,i=1})"});
    EXPECT_EQ(input.GetDraggedSpritePosition(), std::nullopt);
    // Released where it started: nothing.
    const int32_t again = NextCommandPosition();
    // The end point decides, not the path: the detour to (30, 30) leaves no command, because the
    // offset at the release is zero.
    input.LeftDown(state, modes, wxPoint(10, 10));
    input.Move(state, modes, wxPoint(30, 30));
    input.Move(state, modes, wxPoint(10, 10));
    input.LeftUp(state, modes, wxPoint(10, 10));
    EXPECT_EQ(NextCommandPosition(), again);
}

TEST_F(FrameCanvasInputTest, NoDragWithoutAnimationWhilePlayingOrOnAMirror) {
    // Each copy of the state differs from the working one in a single field, so each refusal has
    // one possible cause.
    FrameCanvasState none = state;
    none.frames.animation.Reset();
    EXPECT_FALSE(input.LeftDown(none, modes, wxPoint(1, 1)));
    FrameCanvasState playing = state;
    playing.playing = true;
    EXPECT_FALSE(input.LeftDown(playing, modes, wxPoint(1, 1)));
    FrameCanvasState mirror = state;
    mirror.mirror = true;
    EXPECT_FALSE(input.LeftDown(mirror, modes, wxPoint(1, 1)));
    // A refused press must not leave a drag behind that a later move would pick up.
    EXPECT_FALSE(input.IsDragging());
}

TEST_F(FrameCanvasInputTest, CentreDragsFollowTheCursorAndWriteAtTheRelease) {
    modes.SetCenterMode(true);
    const int32_t start = NextCommandPosition();
    input.LeftDown(state, modes, wxPoint(50, 60));
    input.Move(state, modes, wxPoint(70, 80));
    // Unlike a sprite, the centre takes the cursor's own position and not an offset from the press
    // at (50, 60). The release at (71, 82) is written, not the last move.
    EXPECT_EQ(input.GetCenter(), wxPoint(70, 80));
    input.LeftUp(state, modes, wxPoint(71, 82));
    EXPECT_EQ(CommandsFrom(start),
              std::vector<std::string>{"0 setValue(VAnimationCenter,{x=71,y=82}," + Ref(animation) + ")"});
    // A skeleton's centre is relative to its origin at (300, 300) on this canvas, in the drag as
    // at the release.
    state.frames.kind = AnimationKind::Bones;
    input.LeftDown(state, modes, wxPoint(310, 280));
    input.Move(state, modes, wxPoint(320, 290));
    // 320 - 300 is 20 and 290 - 300 is -10. The values in the drag and in the data must agree, or
    // the centre would jump at the release.
    EXPECT_EQ(input.GetCenter(), wxPoint(20, -10));
    input.LeftUp(state, modes, wxPoint(320, 290));
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationCenter), wxPoint(20, -10));
}

TEST_F(FrameCanvasInputTest, AWalkStepReleaseWritesTheStepOfTheCurrentFrame) {
    SetSprites(walk, {"w0", "w1"});
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 0);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    walk.SetInt(XmlId::AnimationDirection, 0, 0);
    state.frames = Context(walk, 1);
    modes.SetWalkCycleMode(true);
    // The drag starts on the centre and ends 35 pixels to its right. The step of frame 1 is stored
    // as 25, which is 10 less than that distance, and frame 0 keeps its step of 10.
    input.SetCenter(wxPoint(100, 200));
    EXPECT_TRUE(input.LeftDown(state, modes, wxPoint(100, 200)));
    input.Move(state, modes, wxPoint(135, 200));
    EXPECT_TRUE(input.LeftUp(state, modes, wxPoint(135, 200)));
    EXPECT_EQ(WalkSteps(walk), "10 25");
}

TEST_F(FrameCanvasInputTest, ArrowKeysMoveBySteppingOnePixelPerPress) {
    const int32_t start = NextCommandPosition();
    // An empty result means that the key was used for a move. Otherwise the result is the number
    // of frames to step, -1 or 1, and the caller does the stepping.
    EXPECT_EQ(input.Key(state, modes, ArrowKey::Right), std::nullopt);
    // Brings the state up to the first move, from (4, 5) to (5, 5). Without it the second key
    // would start from the old position and write y=4 with x=4.
    state.currentSprite->SetPosition(wxPoint(5, 5));
    EXPECT_EQ(input.Key(state, modes, ArrowKey::Up), std::nullopt);
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_NE(commands[0].find("position={x=5,y=5}"), std::string::npos);
    EXPECT_NE(commands[1].find("position={x=5,y=4}"), std::string::npos);
    // In walk-cycle mode left and right step through the frames and write nothing.
    modes.SetWalkCycleMode(true);
    const int32_t walking = NextCommandPosition();
    EXPECT_EQ(input.Key(state, modes, ArrowKey::Left), -1);
    EXPECT_EQ(input.Key(state, modes, ArrowKey::Right), 1);
    EXPECT_EQ(NextCommandPosition(), walking);
    // Up and down have no meaning for stepping, so Down still moves the sprite in walk-cycle mode
    // and writes one command.
    EXPECT_EQ(input.Key(state, modes, ArrowKey::Down), std::nullopt);
    EXPECT_EQ(NextCommandPosition(), walking + 1);
}
