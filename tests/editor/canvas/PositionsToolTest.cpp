// The positions tool as the objects tool's sub-tool on the hall's objects, through the real
// command set: the arrow's turn, its hit square, a drag previewed in the object and written as
// one command on release, the arrow keys, and the cache following another editor's change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TPositionsTool.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// The turn is 45 minus the direction, in radians: 135 gives -90 degrees, 0 gives 45. The expected
// values use 3.1415 for pi, as a more exact pi could fall outside the float comparison.
TEST(PositionArrow, TheArrowPointsAtFortyFiveDegreesUnturned) {
    EXPECT_FLOAT_EQ(PositionArrowAngle(45), 0.0f);
    EXPECT_FLOAT_EQ(PositionArrowAngle(135), -3.1415f / 2);
    EXPECT_FLOAT_EQ(PositionArrowAngle(0), 3.1415f / 4);
}

class PositionsToolTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        // Both fields are set before the tools are bound, so the items start with these values.
        door.SetPoint(XmlId::ObjectPosition, wxPoint(100, 200), 0);
        door.SetInt(XmlId::ObjectDirection, 90, 0);
        tool = std::make_unique<TObjectsTool>(&canvas);
        tool->Init(XmlId::SceneObjects, -1, u"PositionsTool",
                   {"PositionField=VObjectPosition", "DirectionField=VObjectDirection"});
        // Binding the hall comes before the first use of Positions(), which has no sub-tool to
        // return until then.
        tool->SetObject(hall, -1);
        Positions().SetObject(door, -1);
        Positions().Activate();
    }
    void TearDown() override {
        tool.reset();
        EditorCommandTest::TearDown();
    }
    TPositionsTool& Positions() { return *static_cast<TPositionsTool*>(tool->GetSubTool()); }
    void Mouse(uint32_t type, int x, int y, bool left = false) {
        TestEvent e(type, x, y);
        e.left = left;
        // Events go straight to the sub-tool, past the objects tool.
        Positions().HandleEvent(&e);
        FlushLinkNotifications();
    }
    wxPoint DoorPosition() { return door.GetPoint(XmlId::ObjectPosition); }

    RecordingPaintBox canvas;
    std::unique_ptr<TObjectsTool> tool;
};

TEST_F(PositionsToolTest, ADragPreviewsInTheObjectAndEndsInOneCommand) {
    ASSERT_EQ(Positions().GetItems().size(), 2u);
    ASSERT_EQ(Positions().GetSelectedItem(), 0);
    const int32_t before = Queue().GetCurrentIndex();
    // The press is 10 units off the door's position on both axes. The move by (5, 7) is added to
    // that position, so the door goes to (105, 207) and does not jump to the mouse.
    Mouse(kEventLeftDown, 110, 210, true);
    Mouse(kEventMouseMove, 115, 217, true);
    EXPECT_EQ(DoorPosition(), wxPoint(105, 207));
    // The preview changes the object directly, with no command yet.
    EXPECT_EQ(Queue().GetCurrentIndex(), before);
    Mouse(kEventLeftUp, 115, 217);
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
    EXPECT_EQ(WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())),
              "setValue(VObjectPosition,{x=105,y=207}," + Ref(door) + ")");
    EXPECT_EQ(DoorPosition(), wxPoint(105, 207));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // Undo must return to the position before the drag, although the object already held the
    // previewed one when the command was written.
    EXPECT_EQ(DoorPosition(), wxPoint(100, 200));
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(DoorPosition(), wxPoint(105, 207));
    // A press and release without a move writes nothing.
    Mouse(kEventLeftDown, 105, 207, true);
    Mouse(kEventLeftUp, 105, 207);
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
}

TEST_F(PositionsToolTest, OnlyAPressWithinTenUnitsTakesTheArrow) {
    // An offset of 11 misses, so the following move has no effect. An offset of -10 still hits,
    // and the move by one unit brings the door to 101.
    Mouse(kEventLeftDown, 111, 211, true);
    Mouse(kEventMouseMove, 130, 230, true);
    Mouse(kEventLeftUp, 130, 230);
    EXPECT_EQ(DoorPosition(), wxPoint(100, 200));
    Mouse(kEventLeftDown, 90, 190, true);
    Mouse(kEventMouseMove, 91, 190, true);
    Mouse(kEventLeftUp, 91, 190);
    EXPECT_EQ(DoorPosition(), wxPoint(101, 200));
}

TEST_F(PositionsToolTest, KeysNudgeAndOtherEditorsChangesReachTheArrow) {
    TestEvent key(kEventKeyDown, 0, 0);
    key.key = kKeyLeft;
    Positions().HandleEvent(&key);
    FlushLinkNotifications();
    EXPECT_EQ(DoorPosition(), wxPoint(99, 200));
    // The tool's own write must leave notifications on again, or the direction set by the next
    // command would not reach the item.
    EXPECT_FALSE(Positions().notificationsOff);
    ASSERT_TRUE(Run("setValue(VObjectDirection,270," + Ref(door) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(Positions().GetItems()[0]->direction, 270);
    // The item keeps the nudged position while taking over the new direction.
    EXPECT_EQ(Positions().GetItems()[0]->position, wxPoint(99, 200));
}

} // namespace
