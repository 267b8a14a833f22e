// The polygon tool on a scene object's polygon field through the real command set: hit boxes
// by zoom, creating and closing polygons, angle snapping, the single-corner and whole-list
// writes, deleting, one undo step per gesture, the refused separator position, a failed write
// that leaves the next change visible, and the filled area with its holes.
#include <gtest/gtest.h>

#include <memory>

#include "data/game/GameXmlIds.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TPolygonTool.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

using Points = std::vector<wxPoint>;
// Corner 0 at (100, 100) is the one the hit tests aim at, and the sides of 100 give the area of
// 10000 used further down.
const Points kSquare{{100, 100}, {200, 100}, {200, 200}, {100, 200}};

class PolygonToolTest : public EditorCommandTest {
protected:
    // The tool goes first because it still refers to the door and the command queue, which belong
    // to the base fixture.
    void TearDown() override {
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // A polygon tool bound to the door's polygon field, active; the first press is used up
    // unless asked otherwise.
    void MakeTool(const Points& stored, bool spendFirstPress = true) {
        // The points are stored before SetObject so that the tool finds them when it is bound.
        // This write goes straight to the object and adds no undo step.
        door.SetPointList(XmlId::ObjectPolygon, stored, 0);
        tool.reset(static_cast<TPolygonTool*>(CreateTool(u"PolygonTool", &canvas)));
        tool->tableId = TableId::Objects;
        tool->Init(-1, XmlId::ObjectPolygon, wxString(), {});
        tool->SetObject(door, -1);
        tool->Activate();
        // A fresh tool ignores the press that activated it; clearing the flag makes the next press
        // count.
        if (spendFirstPress) tool->justActivated = false;
    }
    // The left flag tells whether the button is held during the event, so a drag has to pass it
    // with its moves too. Flushing after each event lets the tool see its own writes before the
    // next step.
    void Mouse(uint32_t type, int x, int y, bool left = false, bool shift = false, bool control = false) {
        TestEvent e(type, x, y, control);
        e.left = left;
        e.right = type == kEventRightDown;
        e.shift = shift;
        tool->HandleEvent(&e);
        FlushLinkNotifications();
    }
    // The move comes first so that the tool knows the mouse position before the press.
    void Click(int x, int y) {
        Mouse(kEventMouseMove, x, y);
        Mouse(kEventLeftDown, x, y, true);
        Mouse(kEventLeftUp, x, y);
    }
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
    // Reads the flat list from the object, not the tool's copy, with polygons divided by the point
    // (-10000, -10000).
    Points Stored() {
        Points points;
        door.GetPointList(XmlId::ObjectPolygon, points);
        return points;
    }
    std::string LastCommand() { return WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())); }
    void Undo() {
        ASSERT_TRUE(Queue().Undo());
        FlushLinkNotifications();
    }
    void Redo() {
        ASSERT_TRUE(Queue().Redo());
        FlushLinkNotifications();
    }

    RecordingPaintBox canvas;
    std::unique_ptr<TPolygonTool> tool;
};

TEST_F(PolygonToolTest, CornersAreHitWithinBoxesThatGrowAsTheZoomFalls) {
    // At zoom 1 the box reaches from 2 before the corner to 3 after it, so 98 to 103 around 100.
    // At zoom 0.5 both distances double on the canvas, to 96 and 106, which keeps the box the same
    // size on screen.
    const struct {
        float zoom;
        int x, y;
        bool hit;
    } cases[] = {
        {1, 98, 98, true},    {1, 103, 103, true},    {1, 97, 100, false},    {1, 100, 104, false},
        {0.5f, 96, 96, true}, {0.5f, 106, 106, true}, {0.5f, 95, 100, false}, {0.5f, 100, 107, false},
    };
    for (const auto& c : cases) {
        canvas.viewZoom = c.zoom;
        // A new tool for each case starts with no selection, so an earlier hit cannot make a miss
        // look like one.
        MakeTool(kSquare);
        Mouse(kEventLeftDown, c.x, c.y, true);
        EXPECT_EQ(tool->GetSelectedPoint() == 0 && tool->GetSelectedPolygon() == 0, c.hit)
            << c.zoom << " at " << c.x << "," << c.y;
        Mouse(kEventLeftUp, c.x, c.y);
    }
}

TEST_F(PolygonToolTest, DrawingAndClosingAPolygonIsOneUndoStepPerClick) {
    MakeTool({}, false);
    const int32_t before = Queue().Count();
    // The press that activated the tool starts nothing.
    Mouse(kEventLeftDown, 10, 10, true);
    Mouse(kEventLeftUp, 10, 10);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Queue().Count(), before);
    Click(10, 10);
    Click(100, 10);
    // Two corners: a click on the first appends instead of closing.
    Click(10, 10);
    EXPECT_TRUE(tool->IsCreating());
    EXPECT_EQ(Stored(), (Points{{10, 10}, {100, 10}, {10, 10}}));
    // The undo takes back one corner and leaves the tool creating, so the next click goes on from
    // two corners.
    Undo();
    EXPECT_EQ(Stored(), (Points{{10, 10}, {100, 10}}));
    Click(100, 100);
    // Three clicks wrote three commands, one was undone, and the click after it replaced that one:
    // still three, not four.
    EXPECT_EQ(Queue().Count(), before + 3);
    Click(11, 11); // corner 0 of three: closes without a write
    EXPECT_FALSE(tool->IsCreating());
    EXPECT_EQ(Queue().Count(), before + 3);
    // Closing wrote nothing, so the newest command is still the third corner's. Adding a corner
    // writes the whole list.
    EXPECT_EQ(LastCommand(),
              "setValue(VObjectPolygon,{{x=10,y=10},{x=100,y=10},{x=100,y=100}}," + Ref(door) + ")");
    // Dragging a corner is one more step.
    Drag(100, 100, 120, 130);
    EXPECT_EQ(Stored(), (Points{{10, 10}, {100, 10}, {120, 130}}));
    Undo();
    EXPECT_EQ(Stored(), (Points{{10, 10}, {100, 10}, {100, 100}}));
    // The tool's own copy has to follow the undo too, not just the object.
    EXPECT_EQ(tool->GetPolygons()[0][2], wxPoint(100, 100));
    Redo();
    EXPECT_EQ(Stored(), (Points{{10, 10}, {100, 10}, {120, 130}}));
}

TEST_F(PolygonToolTest, ShiftSnapsTheNextCornerToTheNearestEighthOfACircle) {
    // The new corner is the mouse position projected on the nearest of eight directions from the
    // last corner. (200, 10) is (100, -90) away from (100, 100); on the diagonal that becomes (95,
    // -95), so the corner is (195, 5).
    const struct {
        int x, y;
        wxPoint corner;
    } cases[] = {
        {150, 95, {150, 100}}, // about 5 degrees: horizontal
        {200, 10, {195, 5}},   // about 41 degrees: the rising diagonal
        {96, 20, {100, 20}},   // about 87 degrees: vertical
        {20, 190, {15, 185}},  // about 228 degrees: the falling diagonal to the left
    };
    for (const auto& c : cases) {
        MakeTool({});
        Click(100, 100);
        // Shift is held on the move as well as on the press, so both see the snapped position.
        Mouse(kEventMouseMove, c.x, c.y, false, true);
        Mouse(kEventLeftDown, c.x, c.y, true, true);
        Mouse(kEventLeftUp, c.x, c.y);
        EXPECT_EQ(Stored(), (Points{{100, 100}, c.corner})) << c.x << "," << c.y;
    }
}

TEST_F(PolygonToolTest, AnArrowKeyWritesOneCornerByItsFlatIndex) {
    MakeTool({{0, 0}, {50, 0}, {50, 50}, {0, 50}, {-10000, -10000}, {300, 300}, {400, 300}, {400, 400}});
    Mouse(kEventLeftDown, 300, 300, true);
    Mouse(kEventLeftUp, 300, 300);
    // The flat index counts the separator: four corners take 0 to 3, the separator 4, and the
    // second polygon starts at 5.
    ASSERT_EQ(tool->subItemIndex, 5);
    Key(kKeyRight);
    // Only this entry is written, addressed by i=5, so the separator before it stays untouched.
    EXPECT_EQ(LastCommand(), "setValue(VObjectPolygon,{x=301,y=300}," + Ref(door) + ",{flags=1,i=5})");
    EXPECT_EQ(Stored()[5], wxPoint(301, 300));
    EXPECT_EQ(Stored()[4], wxPoint(-10000, -10000));
    Undo();
    EXPECT_EQ(Stored()[5], wxPoint(300, 300));
    // Two polygons are written with one separator between them.
    Drag(0, 0, 5, 0);
    EXPECT_EQ(LastCommand(), "setValue(VObjectPolygon,{{x=5,y=0},{x=50,y=0},{x=50,y=50},{x=0,y=50},"
                             "{x=-10000,y=-10000},{x=300,y=300},{x=400,y=300},{x=400,y=400}}," +
                                 Ref(door) + ")");
}

TEST_F(PolygonToolTest, DeleteRemovesACornerAPolygonOrEverything) {
    const Points two{{0, 0}, {50, 0}, {50, 50}, {-10000, -10000}, {300, 300}, {400, 300}, {400, 400}};
    MakeTool(two);
    Mouse(kEventLeftDown, 50, 0, true);
    Mouse(kEventLeftUp, 50, 0);
    Key(kKeyDelete);
    EXPECT_EQ(Stored(), (Points{{0, 0}, {50, 50}, {-10000, -10000}, {300, 300}, {400, 300}, {400, 400}}));
    // After corner 1 is gone the selection falls back to corner 0 of the same polygon, so the next
    // key still has a target.
    EXPECT_EQ(tool->GetSelectedPoint(), 0);
    // With Ctrl the whole selected polygon goes, and its separator with it, since the list must
    // not start with one.
    Key(kKeyDelete, true);
    EXPECT_EQ(Stored(), (Points{{300, 300}, {400, 300}, {400, 400}}));
    Undo();
    Undo();
    EXPECT_EQ(Stored(), two);
    // Nothing selected: every polygon goes, in one step.
    MakeTool(two);
    // The index is compared here, not the count: the two undone commands are dropped by the next
    // one, so the count need not grow.
    const int32_t before = Queue().GetCurrentIndex();
    Key(kKeyDelete);
    EXPECT_EQ(LastCommand(), "clearValue(VObjectPolygon," + Ref(door) + ")");
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
    EXPECT_TRUE(Stored().empty());
    Undo();
    EXPECT_EQ(Stored(), two);
}

TEST_F(PolygonToolTest, ACornerOnTheSeparatorPositionIsRefused) {
    MakeTool(kSquare);
    const int32_t before = Queue().Count();
    // A corner stored at this position would be read back as a separator and split the square in
    // two, so the drag must end with no command and the old corner in the tool.
    Drag(100, 100, -10000, -10000);
    EXPECT_EQ(Queue().Count(), before);
    EXPECT_EQ(Stored(), kSquare);
    ASSERT_EQ(tool->GetPolygons().size(), 1u);
    EXPECT_EQ(tool->GetPolygons()[0], kSquare);
    // The project saved and read back still holds one whole polygon.
    ASSERT_TRUE(game.Save(folder.Engine("reload.qed"), nullptr));
    TQuelvarineGame copy;
    ASSERT_TRUE(copy.Load(folder.Engine("reload.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    TQelObjRef reloaded;
    ASSERT_TRUE(copy.GetObject(door.GetId(), reloaded));
    Points points;
    reloaded.GetPointList(XmlId::ObjectPolygon, points);
    EXPECT_EQ(points, kSquare);
}

TEST_F(PolygonToolTest, AFailedWriteLeavesTheNextChangeVisible) {
    MakeTool(kSquare);
    // The key object is no way system: the write of a way system's border to it fails.
    tool->Init(-1, XmlId::WaySystemBorder, wxString(), {});
    tool->SetObject(key, -1);
    Click(10, 10);
    // Had the flag stayed set after the failed write, the tool would ignore later changes to its
    // object.
    EXPECT_FALSE(tool->notificationsOff);
}

TEST_F(PolygonToolTest, TheAreaIsFilledAroundHolesAndNotOverCrossingOutlines) {
    MakeTool({});
    tool->SetParameter(u"DrawOnlyArea", u"true");
    const auto area = [&](const Points& stored) {
        key.SetPointList(XmlId::ObjectPolygon, stored, 0);
        auto* item = static_cast<PolygonItemData*>(tool->CreateItemData(key, XmlId::ObjectPolygon));
        double sum = 0;
        // Half the cross product is a triangle's signed area: (100, 0) and (100, 100) give 5000,
        // and two such halves make the square's 10000. The first factor is widened so that the
        // products are taken in 64 bits.
        for (const TriangleCorners& t : item->triangles)
            sum += 0.5 * double(int64_t(t[1].x - t[0].x) * (t[2].y - t[0].y) -
                                int64_t(t[1].y - t[0].y) * (t[2].x - t[0].x));
        tool->FreeItemData(item);
        return sum;
    };
    // The hole of 20 by 20 takes 400 off the square. The triangle outside it covers 200 but is not
    // added: the sum stays 10000.
    const Points hole{{140, 140}, {160, 140}, {160, 160}, {140, 160}};
    const Points outside{{300, 300}, {320, 300}, {320, 320}};
    Points withHole = kSquare, withOutside = kSquare;
    withHole.push_back({-10000, -10000});
    withHole.insert(withHole.end(), hole.begin(), hole.end());
    withOutside.push_back({-10000, -10000});
    withOutside.insert(withOutside.end(), outside.begin(), outside.end());
    EXPECT_DOUBLE_EQ(area(kSquare), 10000);
    EXPECT_DOUBLE_EQ(area(withHole), 10000 - 400);
    EXPECT_DOUBLE_EQ(area(withOutside), 10000);
    // These corners cross over like a bow tie, and such an outline gets no fill.
    EXPECT_DOUBLE_EQ(area({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), 0);
    // The fill is what the objects tool's items show, and nothing else.
    tool->active = false;
    key.SetPointList(XmlId::ObjectPolygon, withHole, 0);
    auto* item = tool->CreateItemData(key, XmlId::ObjectPolygon);
    canvas.calls.clear();
    tool->DrawItem(&canvas, item);
    tool->FreeItemData(item);
    // Without this check the count below would also hold when nothing was drawn.
    EXPECT_FALSE(canvas.calls.empty());
    EXPECT_EQ(std::count(canvas.calls.begin(), canvas.calls.end(), "triangle"),
              std::ptrdiff_t(canvas.calls.size()));
}

} // namespace
