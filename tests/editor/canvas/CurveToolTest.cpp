// The curve tool on a curve object through the real command set: picking within 10 pixels,
// appending and inserting after the selected point, the write on release, clearValue when the
// last point goes, its own notification ignored once, and a drawn path that is the runtime's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/game/TCurve.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/CurvePath.h"
#include "editor/canvas/TCurveTool.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

using CurvePoints = std::vector<wxPoint>;

// Each test stores a point list on a fresh curve object, lets the tool load it, and then drives
// the tool with mouse and key events. What the tool did is read back from three places: the
// object's stored list, the tool's own list and selection, and the text of the newest queued
// command. Writes reach the tool again as queued link notifications, so a test flushes them before
// it looks at the tool's reaction. The last test leaves the events out and compares the sampled
// path with a runtime curve built from the same points.
class CurveToolTest : public EditorCommandTest {
protected:
    void TearDown() override {
        // Members are destroyed only after TearDown has finished, so without this reset the tool
        // would outlive the base fixture's teardown.
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // The points and the type are stored before SetObject, so the tool finds them when it loads. A
    // second call within a test makes a new curve and replaces the tool.
    void MakeTool(const CurvePoints& stored, int32_t type = 0) {
        curve = game.CreateObject(TableId::Curves, TQelObjRef(), -1, false);
        curve.SetPointList(XmlId::CurvePoints, stored, 0);
        curve.SetInt(XmlId::CurveType, type, 0);
        tool.reset(static_cast<TCurveTool*>(CreateTool(u"CurveTool", &canvas)));
        tool->Init(XmlId::CurvePoints, XmlId::CurveType, u"CurveTool", {});
        tool->SetObject(curve, -1);
        tool->Activate();
    }
    void Click(int x, int y) {
        TestEvent down(kEventLeftDown, x, y), up(kEventLeftUp, x, y);
        down.left = true;
        tool->HandleEvent(&down);
        tool->HandleEvent(&up);
        // The write made on release comes back as a notification; delivering it here lets the
        // assertions see the tool after that echo.
        FlushLinkNotifications();
    }
    CurvePoints Stored() {
        CurvePoints points;
        curve.GetPointList(XmlId::CurvePoints, points);
        return points;
    }
    std::string LastCommand() { return WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())); }

    TQelObjRef curve;
    RecordingPaintBox canvas;
    std::unique_ptr<TCurveTool> tool;
};

TEST_F(CurveToolTest, APointIsPickedWithinTenPixelsAndInsertedAfterTheSelection) {
    MakeTool({{100, 100}});
    const int32_t before = Queue().GetCurrentIndex();
    // The offset is 10 on both axes, about 14 pixels in a straight line, and still picks the
    // point: the limit holds for each axis separately.
    Click(110, 90);
    EXPECT_EQ(tool->GetSelectedPoint(), 0);
    // The press and release on the point still write the unchanged list.
    EXPECT_EQ(Queue().GetCurrentIndex(), before + 1);
    EXPECT_EQ(Stored(), (CurvePoints{{100, 100}}));
    // 11 pixels to the right is outside the limit, so this click adds a point after the selected
    // one.
    Click(111, 100);
    EXPECT_EQ(Stored(), (CurvePoints{{100, 100}, {111, 100}}));
    MakeTool({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    Click(200, 0);
    // Point 2 is selected and nothing lies near (250, 100), so the new point becomes index 3 and
    // takes over the selection.
    Click(250, 100);
    EXPECT_EQ(tool->GetSelectedPoint(), 3);
    EXPECT_EQ(Stored(), (CurvePoints{{0, 0}, {100, 0}, {200, 0}, {250, 100}, {300, 0}, {400, 0}}));
    EXPECT_EQ(LastCommand(),
              "setValue(VCurvePoints,{{x=0,y=0},{x=100,y=0},{x=200,y=0},{x=250,y=100},{x=300,y=0},"
              "{x=400,y=0}}," +
                  Ref(curve) + ")");
}

TEST_F(CurveToolTest, DeletingTheLastPointClearsTheFieldAndUndoBringsItBack) {
    MakeTool({{50, 50}});
    Click(50, 50);
    TestEvent key(kEventKeyDown, 0, 0);
    key.key = kKeyDelete;
    tool->HandleEvent(&key);
    FlushLinkNotifications();
    EXPECT_EQ(LastCommand(), "clearValue(VCurvePoints," + Ref(curve) + ")");
    EXPECT_TRUE(Stored().empty());
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Stored(), (CurvePoints{{50, 50}}));
    // The tool's own list is back as well, so it follows changes made by undo and not just its own
    // edits.
    EXPECT_EQ(tool->GetPoints(), (CurvePoints{{50, 50}}));
}

TEST_F(CurveToolTest, ItsOwnWriteKeepsTheSelectionAndAnotherChangeResetsIt) {
    MakeTool({{0, 0}, {100, 0}});
    Click(100, 0);
    EXPECT_EQ(tool->GetSelectedPoint(), 1);
    // The flag must be down again after the tool's own write, or the foreign change below would be
    // ignored too.
    EXPECT_FALSE(tool->notificationsOff);
    ASSERT_TRUE(Run("setValue(VCurvePoints,{{x=5,y=5}}," + Ref(curve) + ")"));
    FlushLinkNotifications();
    // Index 1 would lie outside the new list of one point.
    EXPECT_EQ(tool->GetSelectedPoint(), -1);
    EXPECT_EQ(tool->GetPoints(), (CurvePoints{{5, 5}}));
}

TEST_F(CurveToolTest, TheDrawnTangentCurveIsThePathTheGameFollows) {
    // Seven points make two segments of four, which share (200, 0).
    const CurvePoints controls{{0, 0}, {60, -80}, {140, -80}, {200, 0}, {260, 80}, {340, 80}, {400, 0}};
    MakeTool(controls, 2);
    const std::vector<FloatPoint> path = tool->SamplePath();
    ASSERT_GT(path.size(), 20u);
    std::vector<CurvePoint> points;
    for (const wxPoint& p : controls)
        points.push_back({float(p.x), float(p.y)});
    const TCurve runtime(2, points);
    // Every sample lies on the runtime's curve, sampled finely by length.
    std::vector<wxPoint> fine;
    for (int i = 0; i <= 4000; ++i)
        fine.push_back(runtime.GetPoint(float(i) / 4000));
    for (const FloatPoint& s : path) {
        double nearest = 1e9;
        for (const wxPoint& f : fine)
            nearest = std::min(nearest, std::hypot(double(s.x) - f.x, double(s.y) - f.y));
        // The fine points are whole pixels, so the tolerance has to cover their rounding as well
        // as the gap between neighbours.
        EXPECT_LT(nearest, 1.5) << s.x << "," << s.y;
    }
    EXPECT_NEAR(path.front().x, runtime.GetPoint(0).x, 1.0);
    EXPECT_NEAR(path.back().x, runtime.GetPoint(1).x, 1.0);
    // At zoom 8 the samples per segment stay capped.
    canvas.viewZoom = 8;
    const size_t zoomed = tool->SamplePath().size();
    EXPECT_GT(zoomed, path.size());
    // Two segments, each up to the cap, plus the one starting point.
    EXPECT_LE(zoomed, size_t(2 * kMaxCurveSamplesPerSegment + 1));
    // Three points draw squares only.
    MakeTool({{0, 0}, {10, 0}, {20, 0}});
    EXPECT_TRUE(tool->SamplePath().empty());
}

} // namespace
