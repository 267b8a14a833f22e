// The rectangle tool on a scene's savegame areas through the real command set: handle sizes
// and zones, a click that makes a default-sized area, drawing up and to the left, a resize past
// the opposite edge stored the right way round, Ctrl+arrows, Delete and undo.
#include <gtest/gtest.h>

#include <memory>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TRectangleTool.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

using Rects = std::vector<TRect>;

// Turns rectangles into text such as "50,60 12x12;" so that a whole list is compared in one step
// and a failure shows the numbers.
std::string RectangleToolShow(const Rects& rects) {
    std::string text;
    for (const TRect& r : rects)
        text += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                std::to_string(r.height) + ";";
    return text;
}

TEST(RectangleZones, HandlesShrinkWithTheWidthAndEdgeHandlesNeedRoom) {
    EXPECT_EQ(RectangleHandleSize(10), 4);
    EXPECT_EQ(RectangleHandleSize(3), 1);
    // The handle size follows the width it is given: 3 gives 1, 10 gives 4 and 12 gives 5.
    EXPECT_EQ(RectangleHandleSize(12), 5);
    const struct {
        TRect r;
        wxPoint p;
        // Horizontal is 1 on the left handle, 2 on the right and 0 between; vertical is 1 at the
        // top, 2 at the bottom and 0 between. A corner sets both. The middle of an edge counts
        // only from 17 pixels of length in the other direction: at (20,1) a 40 x 16 area gives 0,0
        // and a 40 x 17 area 0,1. In a 10 x 10 area the corner handle covers 0 to 3, so (3,3) hits
        // and (4,4) does not.
        int32_t horizontal, vertical;
    } cases[] = {
        {{0, 0, 40, 40}, {1, 1}, 1, 1},   {{0, 0, 40, 40}, {38, 38}, 2, 2}, {{0, 0, 40, 40}, {38, 1}, 2, 1},
        {{0, 0, 40, 40}, {1, 38}, 1, 2},  {{0, 0, 40, 40}, {20, 1}, 0, 1},  {{0, 0, 40, 40}, {1, 20}, 1, 0},
        {{0, 0, 40, 40}, {20, 20}, 0, 0}, {{0, 0, 40, 16}, {20, 1}, 0, 0},  {{0, 0, 40, 17}, {20, 1}, 0, 1},
        {{0, 0, 16, 40}, {1, 20}, 0, 0},  {{0, 0, 10, 10}, {3, 3}, 1, 1},   {{0, 0, 10, 10}, {4, 4}, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start at -1, which is no zone, so a call that leaves an output unset fails the
        // comparison.
        int32_t h = -1, v = -1;
        ClassifyRectangleHit(c.p, c.r, h, v);
        EXPECT_EQ(h, c.horizontal) << c.r.width << "x" << c.r.height << " at " << c.p.x << "," << c.p.y;
        EXPECT_EQ(v, c.vertical) << c.r.width << "x" << c.r.height << " at " << c.p.x << "," << c.p.y;
    }
}

// Feeds events straight to one tool bound to the hall and then checks two things: the areas stored
// in the project and the text of the command that wrote them.
class RectangleToolTest : public EditorCommandTest {
protected:
    void TearDown() override {
        // The tool is bound to the hall of the base fixture, so it goes before the base class
        // tears its part down.
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // Puts the starting areas into the hall first, then creates, initialises, binds and activates
    // the tool, in that order, so the tool is bound to a hall that already has them.
    void MakeTool(const Rects& stored) {
        hall.SetRectList(XmlId::SceneSavegameAreas, stored, 0);
        // The factory returns a TTool pointer; the unchecked cast holds only because this name
        // makes a TRectangleTool. The unique_ptr takes ownership.
        tool.reset(static_cast<TRectangleTool*>(CreateTool(u"RectangleTool", &canvas)));
        tool->Init(0, XmlId::SceneSavegameAreas, wxString(), {});
        tool->SetObject(hall, -1);
        tool->Activate();
        // Activate is called here without a click on the canvas, so the flag is cleared by hand
        // and the first press of the test counts as ordinary input.
        tool->justActivated = false;
    }
    // The left argument is the held state of the button, not the event type: true for a press and
    // for moves during a drag, false for the release. Pending link notifications are delivered
    // after each event, so the next one meets a tool that knows of the last change.
    void Mouse(uint32_t type, int x, int y, bool left = false) {
        TestEvent e(type, x, y);
        e.left = left;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    // A drag is a press, a single move to the end point and a release at that same point.
    void Drag(int x0, int y0, int x1, int y1) {
        Mouse(kEventLeftDown, x0, y0, true);
        Mouse(kEventMouseMove, x1, y1, true);
        Mouse(kEventLeftUp, x1, y1);
    }
    void Key(uint32_t key, bool control = false) {
        TestEvent e(kEventKeyDown, 0, 0, control);
        e.key = key;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    // Reads from the project, not from the tool, so it shows what was really written.
    Rects Stored() {
        Rects rects;
        hall.GetRectList(XmlId::SceneSavegameAreas, rects);
        return rects;
    }
    // Takes the command at the queue's current index, which is the one that the next undo would
    // take back.
    std::string LastCommand() { return WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())); }

    RecordingPaintBox canvas;
    std::unique_ptr<TRectangleTool> tool;
};

TEST_F(RectangleToolTest, AClickMakesADefaultSizedAreaAndADragUpLeftIsNormalised) {
    MakeTool({});
    // The hall has no area yet, so a press and release at one point gives the default 12 x 12 with
    // its top left corner at the pointer.
    Mouse(kEventLeftDown, 50, 60, true);
    Mouse(kEventLeftUp, 50, 60);
    EXPECT_EQ(RectangleToolShow(Stored()), RectangleToolShow({{50, 60, 12, 12}}));
    // With areas present a click copies the first one's size.
    Mouse(kEventLeftDown, 200, 200, true);
    Mouse(kEventLeftUp, 200, 200);
    EXPECT_EQ(RectangleToolShow({Stored().back()}), RectangleToolShow({TRect(200, 200, 12, 12)}));
    // The pointer ends 20 left of and 30 above the press. The numbers are those of a 1 x 1 start:
    // 1 - 20 = -19 and 1 - 30 = -29, turned round to 19 x 29 at (281,271), with the right and
    // bottom edges still at 300.
    Drag(300, 300, 280, 270);
    EXPECT_EQ(RectangleToolShow({Stored().back()}), RectangleToolShow({TRect(281, 271, 19, 29)}));
    // Adding an area writes the whole list in one command, while a change to one area names its
    // index, as the next test shows.
    EXPECT_EQ(LastCommand(), "setValue(VSceneSavegameAreas,{{x=50,y=60,width=12,height=12},"
                             "{x=200,y=200,width=12,height=12},{x=281,y=271,width=19,height=29}}," +
                                 Ref(hall) + ")");
}

TEST_F(RectangleToolTest, AResizePastTheOppositeEdgeIsStoredNormalised) {
    MakeTool({{100, 100, 40, 40}});
    // The bottom right handle dragged above and left of the top left corner.
    Drag(138, 138, 58, 78);
    // The drag moves by (-80,-60), so 40 x 40 becomes -40 x -20 at (100,100). Turned round that is
    // 40 x 20 at (60,80), and the command writes this one element under i=0.
    EXPECT_EQ(LastCommand(),
              "setValue(VSceneSavegameAreas,{x=60,y=80,width=40,height=20}," + Ref(hall) + ",{flags=1,i=0})");
    EXPECT_EQ(RectangleToolShow(Stored()), RectangleToolShow({{60, 80, 40, 20}}));
    // The stored area is found again by a click inside it.
    Mouse(kEventLeftDown, 70, 90, true);
    Mouse(kEventLeftUp, 70, 90);
    // Index 0 and an unchanged count together show that the click selected the area and did not
    // add another.
    EXPECT_EQ(tool->subItemIndex, 0);
    EXPECT_EQ(Stored().size(), 1u);
    // One undo takes back the whole resize; the click in between has put no command on the queue.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(RectangleToolShow(Stored()), RectangleToolShow({{100, 100, 40, 40}}));
}

TEST_F(RectangleToolTest, ArrowsMoveCtrlArrowsResizeAndDeleteRemovesOne) {
    MakeTool({{0, 0, 30, 30}, {100, 100, 20, 20}});
    // A click in the middle of the second area selects index 1, away from its handles, and leaves
    // its place and size alone.
    Mouse(kEventLeftDown, 110, 110, true);
    Mouse(kEventLeftUp, 110, 110);
    Key(kKeyRight, true);
    // Ctrl+Right widens the area by one pixel, 20 to 21, and keeps the corner at (100,100).
    EXPECT_EQ(LastCommand(), "setValue(VSceneSavegameAreas,{x=100,y=100,width=21,height=20}," + Ref(hall) +
                                 ",{flags=1,i=1})");
    Key(kKeyUp);
    // Without Ctrl the arrow moves: y goes from 100 to 99 and the size stays 21 x 20.
    EXPECT_EQ(RectangleToolShow({Stored()[1]}), RectangleToolShow({TRect(100, 99, 21, 20)}));
    Key(kKeyDelete);
    EXPECT_EQ(RectangleToolShow(Stored()), RectangleToolShow({{0, 0, 30, 30}}));
    // The deleted area was the last in the list, so the selection falls back to the one before it,
    // index 0.
    EXPECT_EQ(tool->subItemIndex, 0);
    // The deletion is a single step, so one undo brings the second area back.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Stored().size(), 2u);
}

} // namespace
