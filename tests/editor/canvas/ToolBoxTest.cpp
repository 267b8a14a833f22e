// The tool box's routing with fake tools: the innermost hit tool (the later one between equal
// rectangles), the scroll-bar zone, a swallowing active tool, and the tool factory and paths.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TToolBox.h"
#include "gui/core/BaseContainer.h"
#include "tests/editor/canvas/CanvasTestSettings.h"

namespace {

// A tool that records the mouse events that reach it and lets a test choose its bounds, whether it
// swallows events and whether it agrees to be activated.
class FakeTool : public TTool {
public:
    FakeTool(IPaintBox* box, TRect bounds, bool swallow = false)
        : TTool(box), bounds(bounds), swallow(swallow) {}
    bool HandleEvent(Event* event) override {
        if (event->IsMouseEvent()) seen.push_back({int(event->type), event->x, event->y});
        // False means that the event is used up and the box should do nothing more with it.
        return !swallow;
    }
    // Gives the whole rectangle when the point is in it, with the right and bottom edges included,
    // and an empty one otherwise; the box reads that as no hit.
    TRect GetBounds(const FloatPoint& p) override {
        return p.x >= float(bounds.x) && p.x <= float(bounds.x + bounds.width) && p.y >= float(bounds.y) &&
                       p.y <= float(bounds.y + bounds.height)
                   ? bounds
                   : TRect();
    }
    // Agrees only to a left press, and only if the test asked for it, so moves never activate the
    // tool.
    bool CanActivate(Event* event) override { return event->type == kEventLeftDown && activates; }
    // Knows one child at most, which is enough to follow a path of two names.
    TTool* FindTool(const wxString& toolName) override {
        return child && child->name == toolName ? child : nullptr;
    }

    struct Seen {
        int type, x, y;
    };
    std::vector<Seen> seen;
    TRect bounds;
    bool swallow;
    bool activates = false;
    // Not owned; a test that sets it must see to it that the child outlives its use.
    TTool* child = nullptr;
};

class ToolBoxTest : public ::testing::Test {
protected:
    void SetUp() override { box.SetSize(400, 300); }
    void Send(uint32_t type, int x, int y, bool control = false, bool left = false) {
        TestEvent e(type, x, y, control);
        e.left = left;
        box.HandleEvent(&e);
    }
    // The horizontal scroll value shows whether a drag has panned the view.
    int32_t ScrollX() {
        int32_t x = 0;
        box.GetView(&x, nullptr, nullptr);
        return x;
    }

    CanvasSettingsScope settings;
    TToolBox box;
};

TEST_F(ToolBoxTest, TheInnermostToolWinsAndTheLaterOneBetweenEquals) {
    struct Case {
        TRect first, second;
        int winner;
    } cases[] = {{{0, 0, 100, 100}, {10, 10, 20, 20}, 1},
                 {{10, 10, 20, 20}, {0, 0, 100, 100}, 0},
                 {{10, 10, 20, 20}, {10, 10, 20, 20}, 1}};
    for (const Case& c : cases) {
        // A box for each case, so that the tools of one case cannot catch the press of the next.
        TToolBox own;
        own.SetSize(400, 300);
        auto* a = new FakeTool(&own, c.first);
        auto* b = new FakeTool(&own, c.second);
        own.AddTool(a, false, false);
        own.AddTool(b, false, false);
        // The point (15,15) lies in both rectangles of each case, so only their size and order can
        // decide.
        TestEvent down(kEventLeftDown, 15, 15);
        own.HandleEvent(&down);
        FakeTool* winner = c.winner ? b : a;
        FakeTool* loser = c.winner ? a : b;
        ASSERT_EQ(winner->seen.size(), 1u);
        EXPECT_TRUE(loser->seen.empty());
    }
}

TEST_F(ToolBoxTest, ToolsSeeCanvasCoordinatesAndNothingOverTheScrollBar) {
    auto* tool = new FakeTool(&box, {0, 0, 2000, 2000});
    box.AddTool(tool, false, false);
    box.SetCanvasSize(1000, 1000);
    ASSERT_TRUE(box.IsVerticalBarShown());
    box.SetView(10, 20, 2.0f);
    Send(kEventMouseMove, 30, 40);
    ASSERT_EQ(tool->seen.size(), 1u);
    // Canvas coordinates are the view's plus the scroll, divided by the zoom: (30 + 10) / 2 = 20
    // and (40 + 20) / 2 = 30.
    EXPECT_EQ(tool->seen[0].x, 20);
    EXPECT_EQ(tool->seen[0].y, 30);
    // The view is 400 wide and its last 16 pixels belong to the vertical bar, so x 398 is not
    // passed on although the tool's bounds would cover it.
    Send(kEventMouseMove, 398, 40);
    EXPECT_EQ(tool->seen.size(), 1u);
}

TEST_F(ToolBoxTest, ASwallowingActiveToolBlocksPanning) {
    box.SetCanvasSize(1000, 1000);
    box.SetView(0, 0, 1.0f);
    Send(kEventMouseMove, 100, 100);
    auto* tool = new FakeTool(&box, {0, 0, 2000, 2000}, true);
    box.AddTool(tool, true, false);
    // Ctrl with the left button held is the gesture that pans the view; the active tool gets it
    // first and uses it up.
    Send(kEventLeftDown, 100, 100, true, true);
    Send(kEventMouseMove, 60, 60, true, true);
    EXPECT_EQ(ScrollX(), 0);
    // The press and the move both reached the tool, so it was the tool that stopped the pan and
    // not a lost event.
    EXPECT_EQ(tool->seen.size(), 2u);
    Send(kEventLeftUp, 60, 60);
    // Once the tool lets events through, the same drag pans.
    tool->swallow = false;
    Send(kEventLeftDown, 100, 100, true, true);
    Send(kEventMouseMove, 60, 60, true, true);
    // The canvas follows the pointer: dragging from 100 to 60 scrolls by 40.
    EXPECT_EQ(ScrollX(), 40);
}

TEST_F(ToolBoxTest, AHitToolThatAgreesBecomesActive) {
    auto* tool = new FakeTool(&box, {0, 0, 50, 50});
    tool->activates = true;
    box.AddTool(tool, false, false);
    // The point is outside the 50 x 50 bounds, so the tool is neither asked to activate nor sent
    // the event.
    Send(kEventMouseMove, 200, 200);
    EXPECT_FALSE(tool->active);
    Send(kEventLeftDown, 20, 20);
    EXPECT_TRUE(tool->active);
    tool->Deactivate();
    Send(kEventMouseMove, 200, 200);
    // The one event seen is the press. Once deactivated, the tool no longer gets events from
    // outside its bounds.
    EXPECT_EQ(tool->seen.size(), 1u);
}

TEST_F(ToolBoxTest, RemovingUnpinnedToolsKeepsPinnedOnes) {
    auto* pinned = new FakeTool(&box, {});
    pinned->pinned = true;
    box.AddTool(pinned, false, false);
    box.AddTool(new FakeTool(&box, {}), false, false);
    auto* added = new FakeTool(&box, {});
    // The last argument clears out the unpinned tools before the new one goes in. The new tool is
    // itself unpinned and stays.
    box.AddTool(added, true, true);
    ASSERT_EQ(box.GetTools().size(), 2u);
    EXPECT_EQ(box.GetTools()[0], pinned);
    EXPECT_EQ(box.GetTools()[1], added);
}

// A press on the canvas holds the pointer: the drag goes on over the scroll bar and outside
// the view, the release out there still reaches the tool and ends the hold, and the window's
// next click goes where it is.
TEST(ToolBoxHold, APressHoldsThePointerUntilItsReleaseWhereverItHappens) {
    CanvasSettingsScope settings;
    BaseContainer root;
    auto* box = PlaceInWindow<TToolBox>(root, 1000, 1000);
    box->SetView(0, 0, 1.0f);
    ASSERT_TRUE(box->IsVerticalBarShown());
    auto* tool = new FakeTool(box, {0, 0, 2000, 2000});
    box->AddTool(tool, true, false);
    // Events go in through the window's root, not the box, because the hold is kept by the root.
    // The left button counts as held in all but the release.
    const auto send = [&](uint32_t type, int x, int y) {
        TestEvent e(type, x, y);
        e.left = type != kEventLeftUp;
        root.HandleEvent(&e);
    };
    send(kEventMouseMove, 100, 100);
    send(kEventLeftDown, 100, 100);
    EXPECT_EQ(root.GetCaptureChild(), box);
    // Drops the events up to the press, so that only those during the hold are counted.
    tool->seen.clear();
    send(kEventMouseMove, 396, 120);
    send(kEventMouseMove, 600, 500);
    send(kEventLeftUp, 600, 500);
    // The view is 400 x 300, so without the hold none of these three would arrive: one is over the
    // bar and two are outside.
    ASSERT_EQ(tool->seen.size(), 3u);
    EXPECT_EQ(tool->seen[0].x, 396) << "over the scroll bar";
    EXPECT_EQ(tool->seen[1].x, 600) << "outside the view";
    EXPECT_EQ(tool->seen[2].type, int(kEventLeftUp));
    EXPECT_EQ(tool->seen[2].y, 500);
    EXPECT_EQ(root.GetCaptureChild(), nullptr);
    send(kEventLeftDown, 600, 500);
    send(kEventLeftUp, 600, 500);
    // The count stays at 3: with the hold over, a click at (600,500) no longer finds its way to
    // the tool.
    EXPECT_EQ(tool->seen.size(), 3u);
}

// A tool chosen while an object is selected on the canvas edits it at once.
TEST_F(ToolBoxTest, AnAddedToolIsBoundToTheSelectedObject) {
    // Accepts any set object and records each binding, so a missing call and a repeated one both
    // show in the count.
    struct Bound : FakeTool {
        using FakeTool::FakeTool;
        bool IsToolFor(const TQelObjRef& object) override { return object.IsSet(); }
        void SetObject(const TQelObjRef& object, int32_t) override { bound.push_back(object); }
        std::vector<TQelObjRef> bound;
    };
    TQuelvarineGame game;
    const TQelObjRef thing = game.CreateObject(TableId::Curves, TQelObjRef(), -1, false);
    // The selection is made before the tool is added, since it is AddTool that looks at it.
    box.GetSelectionContext().SetSelection(thing);
    auto* tool = new Bound(&box, {});
    box.AddTool(tool, true, false);
    ASSERT_EQ(tool->bound.size(), 1u);
    EXPECT_EQ(tool->bound[0], thing);
}

TEST_F(ToolBoxTest, FindToolFollowsPaths) {
    auto* outer = new FakeTool(&box, {});
    outer->name = u"A";
    // Lives on the stack, while the outer tool is handed to the box and outlives this test's body.
    FakeTool inner(&box, {});
    inner.name = u"B";
    outer->child = &inner;
    box.AddTool(outer, false, false);
    EXPECT_EQ(box.FindTool(u"A"), outer);
    // Each name after a bar is looked up in the tool found so far. A child is therefore not
    // reachable by its name alone, and an empty path finds nothing.
    EXPECT_EQ(box.FindTool(u"A|B"), &inner);
    EXPECT_EQ(box.FindTool(u"A|C"), nullptr);
    EXPECT_EQ(box.FindTool(u"B"), nullptr);
    EXPECT_EQ(box.FindTool(u""), nullptr);
    // Cut before the inner tool goes out of scope, so the outer one is not left pointing at it.
    outer->child = nullptr;
}

TEST(CreateToolTest, KnownNamesMakeToolsOthersWarn) {
    TPaintBox paint;
    LogFileCapture log;
    TTool* objects = CreateTool(u"ObjectsTool", &paint);
    TTool* graphics = CreateTool(u"GraphicsTool", &paint);
    // A dynamic cast tells the real type, which the returned TTool pointer does not.
    EXPECT_NE(dynamic_cast<TObjectsTool*>(objects), nullptr);
    EXPECT_NE(dynamic_cast<TGraphicsTool*>(graphics), nullptr);
    delete objects;
    delete graphics;
    EXPECT_EQ(CreateTool(u"ParticleSystemTool", &paint), nullptr);
    // This known name gives no tool but also no warning. It must be checked before the next call,
    // because the captured log keeps growing.
    EXPECT_EQ(log.Text().find("Unknown tool"), std::string::npos);
    EXPECT_EQ(CreateTool(u"objectstool", &paint), nullptr);
    // Names are matched with case, so the lower-case form counts as unknown and is quoted in the
    // warning.
    EXPECT_NE(log.Text().find("Unknown tool \"objectstool\""), std::string::npos);
}

} // namespace
