// Sprite offsets from arrow keys, drags and the timeline fields; the centre; walk steps from
// the cursor and the field; pauses of pictures and skeletons; the frame-times table.
#include <gtest/gtest.h>

#include "editor/properties/animation/FrameTimesTable.h"
#include "editor/properties/animation/FrameValueEdits.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"
#include "tests/platform/LogRecorder.h"

// Checks the direct edits of a frame's values: offsets, centre, walk steps, pauses and the
// frame-times table. Most tests note the queue position, make an edit and compare the commands
// found from there, so they also catch a write that should not happen. SetUp gives the animation
// three sprites without offsets; the walk animation starts without sprites and is filled by the
// tests that need it. Edits of several values are expected as one group, and a lone change as one
// ungrouped command.
class FrameValueEditsTest : public FrameEditingTest {
protected:
    void SetUp() override {
        FrameEditingTest::SetUp();
        SetSprites(animation, {"a", "b", "c"});
    }
    // Returns a copy, so changing it does not touch the project. An index outside the list,
    // negative ones included, makes at() throw.
    TSprite SpriteAt(const TQelObjRef& target, int32_t index) {
        TSpriteList sprites;
        target.GetSpriteList(XmlId::AnimationSprites, sprites);
        return sprites.at(size_t(index));
    }
    // Cuts out the text between the given beginning and the next comma:
    // "setValue(VAnimationWalkSteps,12,..." yields "12". If the beginning is missing the result is
    // empty, and std::stof then throws.
    std::string Number(const std::string& command, const std::string& before) {
        const size_t at = command.find(before);
        return at == std::string::npos ? "" : command.substr(at + before.size(), command.find(',', at + before.size()) - at - before.size());
    }
};

TEST_F(FrameValueEditsTest, ParsesPointTextsLikeTheTimelineFields) {
    struct Case {
        const char16_t* text;
        std::optional<wxPoint> point;
    };
    // A comma is required, so "12" gives no point. A part without a number counts as 0, anything
    // after a second comma is ignored, and a number too large for the range is held at 2147483647.
    const Case cases[] = {{u"3,4", wxPoint(3, 4)},  {u"-7,x", wxPoint(-7, 0)}, {u",", wxPoint(0, 0)},
                          {u"12", std::nullopt},    {u"1,2,3", wxPoint(1, 2)}, {u"99999999999,1", wxPoint(2147483647, 1)}};
    for (const Case& c : cases)
        EXPECT_EQ(ParsePointText(c.text), c.point) << WxStringToUtf8(c.text);
}

// Both key presses use the same sprite, which the operation updates: the first moves it to 1,0 and
// the second continues from there to 1,-1.
TEST_F(FrameValueEditsTest, ArrowKeysWriteOneCommandPerPressAndADragOne) {
    TSprite sprite = SpriteAt(animation, 1);
    const int32_t start = NextCommandPosition();
    MoveCurrentSprite(Context(animation, 1), sprite, 1, 0);
    MoveCurrentSprite(Context(animation, 1), sprite, 0, -1);
    EXPECT_EQ(CommandsFrom(start),
              (std::vector<std::string>{
                  "0 setValue(VAnimationSprites,{path='b',position={x=1,y=0},pause=-1}," + Ref(animation) + ",{flags=1,i=1})",
                  "0 setValue(VAnimationSprites,{path='b',position={x=1,y=-1},pause=-1}," + Ref(animation) + ",{flags=1,i=1})"}));
    EXPECT_EQ(SpriteAt(animation, 1).GetPosition(), wxPoint(1, -1));

    // A drag moves the sprite in memory only; its release writes the total once.
    const std::string before = Snapshot();
    const int32_t dragged = NextCommandPosition();
    // The drag starts at 1,-1 and both moves are measured from there. The last one gives 1 + 9 =
    // 10 and -1 - 3 = -4, the only position that is written.
    const wxPoint from = sprite.GetPosition();
    sprite.SetPosition(wxPoint(from.x + 5, from.y + 2));
    sprite.SetPosition(wxPoint(from.x + 9, from.y - 3));
    FinishSpriteDrag(Context(animation, 1), sprite, from);
    EXPECT_EQ(CommandsFrom(dragged).size(), 1u);
    EXPECT_EQ(SpriteAt(animation, 1).GetPosition(), wxPoint(10, -4));
    ExpectOneStep(before, Snapshot());

    const int32_t back = NextCommandPosition();
    // Start and current position are equal, as after a click without movement, so nothing may be
    // written.
    FinishSpriteDrag(Context(animation, 1), sprite, sprite.GetPosition());
    EXPECT_EQ(NextCommandPosition(), back);
}

TEST_F(FrameValueEditsTest, TimelineFieldsWriteOffsetAndCentre) {
    const int32_t start = NextCommandPosition();
    SetSpritePosition(Context(animation, 2), SpriteAt(animation, 2), u"0,0"); // unchanged: nothing
    SetSpritePosition(Context(animation, 2), SpriteAt(animation, 2), u"5");   // no comma: nothing
    SetSpritePosition(Context(animation, 2), SpriteAt(animation, 2), u"5,-6");
    EXPECT_EQ(SpriteAt(animation, 2).GetPosition(), wxPoint(5, -6));
    // The parsed point is returned as well as written. A text without a comma returns no point and
    // leaves the centre alone, so just two commands remain for the whole test.
    EXPECT_EQ(SetCenterFromText(Context(animation, 2), u"40,50"), wxPoint(40, 50));
    EXPECT_EQ(SetCenterFromText(Context(animation, 2), u"40"), std::nullopt);
    EXPECT_EQ(CommandsFrom(start),
              (std::vector<std::string>{
                  "0 setValue(VAnimationSprites,{path='c',position={x=5,y=-6},pause=-1}," + Ref(animation) +
                      ",{flags=1,index=2})",
                  "0 setValue(VAnimationCenter,{x=40,y=50}," + Ref(animation) + ")"}));
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationCenter), wxPoint(40, 50));
}

// The centre is the picture point minus the origin: 310 - 300 = 10 and 280 - 300 = -20. For 601 by
// 361 the origin is 300,301, which pins how sizes that do not divide evenly are treated.
TEST_F(FrameValueEditsTest, SkeletonCentresAreRelativeToTheSkeletonOrigin) {
    EXPECT_EQ(SkeletonOrigin(600, 360), wxPoint(300, 300));
    EXPECT_EQ(SkeletonCenterFromPicture(wxPoint(310, 280), 600, 360), wxPoint(10, -20));
    EXPECT_EQ(SkeletonCenterFromPicture(wxPoint(300, 300), 601, 361), wxPoint(0, -1));
}

// The expected step is the distance along the direction less 10, not the distance itself: 35 to
// either side gives 25, and the cursor at 150,260 counts as 50 and gives 40.
TEST_F(FrameValueEditsTest, AWalkStepReleaseWritesTheDistanceAlongTheDirection) {
    SetSprites(walk, {"w0", "w1"});
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 0);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    struct Case {
        int32_t direction;
        wxPoint cursor;
        int32_t step;
    };
    // The distance has no sign; a cursor off the line counts by its projection onto it.
    const Case cases[] = {{0, wxPoint(135, 200), 25}, {0, wxPoint(65, 200), 25}, {0, wxPoint(150, 260), 40},
                          {90, wxPoint(100, 100), 89}};
    for (const Case& c : cases) {
        walk.SetInt(XmlId::AnimationDirection, c.direction, 0);
        FrameContext context = Context(walk, 1);
        const int32_t start = NextCommandPosition();
        EXPECT_TRUE(WriteWalkStepFromCursor(context, wxPoint(100, 200), c.cursor));
        ASSERT_EQ(CommandsFrom(start).size(), 1u);
        // Compared as a number because the way the float is written in the command is not part of
        // the check.
        EXPECT_EQ(std::stof(Number(CommandsFrom(start)[0], "setValue(VAnimationWalkSteps,")), float(c.step))
            << c.direction;
        // The rest of the command is compared from the first comma followed by a quote, where the
        // reference to the animation begins, so the number is left out.
        EXPECT_EQ(CommandsFrom(start)[0].substr(CommandsFrom(start)[0].find(",'")),
                  "," + Ref(walk) + ",{flags=1,index=1})");
        // Each case has to start from the same steps, or the value just written would enter the
        // next one.
        walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    }
}

// Three calls share one start position. Two steps for three frames and a missing current frame
// return false, while a sliding outfit returns true without writing, so true does not mean that a
// step was stored.
TEST_F(FrameValueEditsTest, WalkStepsThatDoNotCoverTheFramesOrASlidingOutfitWriteNothing) {
    SetSprites(walk, {"w0", "w1", "w2"});
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, false, 0);
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    const int32_t start = NextCommandPosition();
    EXPECT_FALSE(WriteWalkStepFromCursor(Context(walk, 1), wxPoint(0, 0), wxPoint(30, 0)));
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10, 10}, 0);
    EXPECT_FALSE(WriteWalkStepFromCursor(Context(walk, -1), wxPoint(0, 0), wxPoint(30, 0)));
    outfit.SetBool(XmlId::OutfitSlideWalkAnimation, true, 0);
    EXPECT_TRUE(WriteWalkStepFromCursor(Context(walk, 1), wxPoint(0, 0), wxPoint(30, 0)));
    EXPECT_EQ(NextCommandPosition(), start);
}

// With two steps, index 1 is the last valid one; a write at 2 is dropped instead of making the
// list longer.
TEST_F(FrameValueEditsTest, TheWalkStepFieldWritesAFloatAndResetClearsTheSteps) {
    SetSprites(walk, {"w0", "w1"});
    walk.SetFloatList(XmlId::AnimationWalkSteps, {10, 10}, 0);
    const int32_t start = NextCommandPosition();
    SetCurrentWalkStep(Context(walk, 1), 12);
    SetCurrentWalkStep(Context(walk, 2), 13); // no step there
    ASSERT_EQ(CommandsFrom(start).size(), 1u);
    EXPECT_EQ(std::stof(Number(CommandsFrom(start)[0], "setValue(VAnimationWalkSteps,")), 12.0f);
    EXPECT_EQ(WalkSteps(walk), "10 12");
    // Taken after the step was changed to 12, so undoing the reset must bring back 10 and 12
    // rather than the first values.
    const std::string before = Snapshot();
    ResetWalkSteps(Context(walk, 1));
    EXPECT_EQ(WalkSteps(walk), "");
    ExpectOneStep(before, Snapshot());
}

// Frame 1 already has the pause 80, so of three selected frames only 0 and 2 are written. The
// marks 1 and 2 therefore follow the number of changes, not the number of selected frames.
TEST_F(FrameValueEditsTest, PausesOfSelectedPicturesAreOneStepWithoutRewritingEqualOnes) {
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    sprites[1].SetPause(80);
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    SetFramePauses(Context(animation, 0, {0, 1, 2}), 80);
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], "1 setValue(VAnimationSprites,{path='a',position={x=0,y=0},pause=80}," + Ref(animation) +
                               ",{flags=1,index=0})");
    EXPECT_EQ(commands[1].substr(0, 2), "2 ");
    ExpectOneStep(before, Snapshot());
}

// The pause list has no entries at first, so writing index 3 needs three entries of -1 before it.
// Filling up and setting the value form one step, and undo removes the added entries too.
TEST_F(FrameValueEditsTest, SkeletonPausesGrowTheListAndNeedACurrentFrame) {
    FrameContext context = Context(animation, 3, {}, AnimationKind::Bones);
    const std::string before = Snapshot();
    const int32_t start = NextCommandPosition();
    SetFramePauses(context, 250);
    TIntList pauses;
    animation.GetIntList(XmlId::AnimationPauses, pauses);
    EXPECT_EQ(pauses, (TIntList{-1, -1, -1, 250}));
    EXPECT_EQ(CommandsFrom(start).back(), "2 setValue(VAnimationPauses,250," + Ref(animation) + ",{flags=1,index=3})");
    ExpectOneStep(before, Snapshot());

    const int32_t none = NextCommandPosition();
    // Bones without a current frame and a model with one are both ignored; the single position
    // check afterwards covers the two calls.
    context.currentFrame = -1;
    SetFramePauses(context, 100);
    context.kind = AnimationKind::Model;
    context.currentFrame = 1;
    SetFramePauses(context, 100);
    EXPECT_EQ(NextCommandPosition(), none);
}

// Only rows that differ from the project are written. One changed row makes a plain command
// without a label, two make a labelled group.
TEST_F(FrameValueEditsTest, FrameTimesWriteChangedRowsGroupedFromTwoOn) {
    FrameTimesTable table(animation);
    ASSERT_EQ(table.GetRows().size(), 3u);
    EXPECT_EQ(WxStringToUtf8(table.GetRows()[1].pause), "-1");
    EXPECT_EQ(WxStringToUtf8(table.GetRows()[1].path), "b");

    std::vector<FrameTimeRow> rows = table.GetRows();
    rows[1].pause = u"40";
    const std::string before = Snapshot();
    int32_t start = NextCommandPosition();
    ASSERT_TRUE(table.Apply(rows));
    ASSERT_EQ(CommandsFrom(start).size(), 1u);
    EXPECT_EQ(CommandsFrom(start)[0], "0 setValue(VAnimationSprites,{path='b',position={x=0,y=0},pause=40}," +
                                          Ref(animation) + ",{flags=1,index=1})");
    EXPECT_EQ(LabelAt(start), "");
    ExpectOneStep(before, Snapshot());

    // ExpectOneStep ends with a redo, so the pause of 40 is in place again and this snapshot is
    // the state the second undo has to reach.
    const std::string one = Snapshot();
    rows[0].path = u"pics/a2.png";
    // A lone minus sign holds no number and reads as 0, so this row becomes 0,7. Row 1 still says
    // 40, which now equals the project, and is not written again.
    rows[2].x = u"-";
    rows[2].y = u"7";
    start = NextCommandPosition();
    ASSERT_TRUE(table.Apply(rows));
    const std::vector<std::string> commands = CommandsFrom(start);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].substr(0, 2), "1 ");
    EXPECT_EQ(commands[1], "2 setValue(VAnimationSprites,{path='c',position={x=0,y=7},pause=-1}," + Ref(animation) +
                               ",{flags=1,index=2})");
    EXPECT_EQ(LabelAt(start + 1), "Frames edited");
    // The path was entered with a forward slash and is read back with a backslash.
    EXPECT_EQ(SpriteAt(animation, 0).GetPath().ToUtf8(), "pics\\a2.png");
    ExpectOneStep(one, Snapshot());
}

// The table was opened with three frames and the animation now has four, so applying its rows
// could hit the wrong pictures. Both calls, with three rows and with two, must fail with one
// warning each and write nothing.
TEST_F(FrameValueEditsTest, FrameTimesRefuseWhenTheFramesChangedWhileOpen) {
    FrameTimesTable table(animation);
    std::vector<FrameTimeRow> rows = table.GetRows();
    rows[0].pause = u"10";
    SetSprites(animation, {"a", "b", "c", "d"});
    LogRecorder log(LOG_WARNING);
    const std::string before = Snapshot();
    EXPECT_FALSE(table.Apply(rows));
    rows.pop_back();
    EXPECT_FALSE(table.Apply(rows));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(log.Lines().size(), 2u);
    // Another animation selected meanwhile changes nothing either: the table writes only its own.
    SetSprites(animation, {"a", "b", "c"});
    // With the three frames back and the table's own rows unedited, applying succeeds although
    // there is nothing to write.
    rows = table.GetRows();
    EXPECT_TRUE(table.Apply(rows));
    EXPECT_EQ(Sprites(walk), "");
}
