// The root: layers above the ordinary children (modal and non-modal), popups kept inside
// the window, deferred deletions, the clip stack and its scissor, after-draw tasks, and the
// shutting-down mark of each root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/core/BaseContainer.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives a root container with synthetic mouse events and draw calls, and checks what happened
// through text logs. Recorder and Leaf write each event they receive, in their own coordinates,
// and their own deletion into a log shared by the test, so one comparison covers routing, order
// and lifetime. Presses go to whatever is hovered, so a test sends a mouse move first and often
// clears the log before the event it is about. Most popups are created with a reference held by
// the test, which has to release it, while closing a modal layer gives that reference up.
class Recorder : public Container {
public:
    Recorder(std::vector<std::string>& log, const std::string& name) : Container(name), log(log) {}
    // The name is still readable here because the base class is destroyed after this body.
    ~Recorder() override { log.push_back(GetName() + " deleted"); }
    bool HandleEvent(Event* event) override {
        // Focus and size bookkeeping is not what these tests look at.
        if (event->type != kEventFocus && event->type != kEventFocusLost && event->type != kEventSize)
            log.push_back(GetName() + " " + std::to_string(event->type) + " " + std::to_string(event->x) +
                          "," + std::to_string(event->y));
        return Container::HandleEvent(event);
    }
    // Dispatched events take the same path as handled ones, so both are logged and routed on to
    // children.
    bool DispatchEvent(Event* event) override { return HandleEvent(event); }
    std::vector<std::string>& log;
};

// A leaf whose bound callbacks decide its result.
class Leaf : public Component {
public:
    Leaf(std::vector<std::string>& log, const std::string& name) : Component(name), log(log) {}
    ~Leaf() override { log.push_back(GetName() + " deleted"); }
    // Unlike Recorder this logs every event type, focus and size included. The bound callbacks run
    // in the base class, after the entry is written, and their result is returned.
    bool HandleEvent(Event* event) override {
        log.push_back(GetName() + " " + std::to_string(event->type) + " " + std::to_string(event->x) + "," +
                      std::to_string(event->y));
        return Component::HandleEvent(event);
    }
    std::vector<std::string>& log;
};

std::string Text(const TRect& r) {
    return RecordingGraphics::Text(r);
}

// Used as a temporary, the event lives until the end of the statement that passes its pointer,
// which covers the whole HandleEvent call.
std::unique_ptr<Event> At(uint32_t type, int32_t x, int32_t y) {
    auto event = std::make_unique<Event>(type);
    event->x = x;
    event->y = y;
    return event;
}

class RootTest : public ::testing::Test {
protected:
    // Every test starts with one ordinary child covering the whole window, so input that gets past
    // the layers shows up in the log as "below".
    RootTest() {
        root.SetSize(1000, 600);
        below = new Recorder(log, "below");
        below->SetRect({0, 0, 1000, 600});
        Adopt(root, below);
    }
    // Only creates the component; the test decides whether it becomes a popup or a modal layer.
    Recorder* Layer(const std::string& name, TRectF r) {
        auto* layer = new Recorder(log, name);
        layer->SetRect(r);
        return layer;
    }
    // Must stay declared before root: members are destroyed in reverse order, and the components
    // deleted along with the root still write to this log.
    std::vector<std::string> log;
    BaseContainer root;
    Recorder* below;
};

TEST_F(RootTest, AModalDialogSwallowsInputAroundItAndRoutesInsideIt) {
    Recorder* dialog = Layer("dialog", {300, 200, 200, 100});
    auto* field = new Recorder(log, "field");
    field->SetRect({10, 10, 50, 20});
    Adopt(*dialog, field);
    root.ShowModal(dialog);
    EXPECT_TRUE(root.HasModalLayer());
    EXPECT_TRUE(field->HasFocus() || dialog->HasFocus());
    log.clear();

    // The point lies outside the dialog but on the child below. The press counts as handled
    // although nobody receives it. The streamed log.front() is evaluated only on failure, so an
    // empty log is not read.
    EXPECT_TRUE(root.HandleEvent(At(kEventLeftDown, 50, 50).get()));
    EXPECT_TRUE(log.empty()) << log.front();

    // Makes the dialog and its field hovered, so that the press that follows is routed to them.
    root.HandleEvent(At(kEventMouseMove, 320, 225).get());
    log.clear();
    EXPECT_TRUE(root.HandleEvent(At(kEventLeftDown, 320, 225).get()));
    // Each level subtracts its position: 320,225 less 300,200 is 20,25 in the dialog, and less
    // 10,10 is 10,15 in the field. Type 5 is kEventLeftDown.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog 5 20,25", "field 5 10,15"}));

    root.ClosePopup(dialog);
    EXPECT_FALSE(root.HasLayer(dialog));
    EXPECT_EQ(std::count(log.begin(), log.end(), "dialog deleted"), 1)
        << "closing a modal layer releases the creator's reference";
}

TEST_F(RootTest, PopupsClampToTheWindowAndAreHoveredWithAMoveOnly) {
    struct Case {
        // In a window 1000 wide, 900 + 300 sticks out, so x becomes 700. A popup of 1200 is still
        // aligned to the right edge, which puts its left edge at -200. At 100 it fits and stays.
        // Vertically, 590 + 50 exceeds 600, so y becomes 550 in all three cases.
        float x, width, expectedX;
    } cases[] = {{900, 300, 700}, {900, 1200, -200}, {100, 300, 100}};
    for (const Case& c : cases) {
        Recorder* popup = Layer("popup", {c.x, 590, c.width, 50});
        root.ShowPopup(popup);
        EXPECT_EQ(popup->GetRect().x, c.expectedX);
        EXPECT_EQ(popup->GetRect().y, 550);
        root.ClosePopup(popup);
        EXPECT_EQ(popup->GetReferenceCount(), 1) << "the caller keeps its own reference";
        popup->ReleaseReference();
    }

    root.HandleEvent(At(kEventMouseMove, 110, 120).get());
    log.clear();
    Recorder* popup = Layer("popup", {100, 100, 50, 50});
    root.ShowPopup(popup);
    // Showing a popup that is already shown must add no further events to the log.
    root.ShowPopup(popup);
    // The popup appears under a resting pointer: the child below gets the leave event (15), and
    // the popup a move (13) at 110,120 less its corner 100,100, without an enter event (14).
    EXPECT_EQ(log, (std::vector<std::string>{"below 15 0,0", "popup 13 10,20"}));
    EXPECT_EQ(root.GetHoveredChild(), popup);
    EXPECT_EQ(root.GetComponentAt(110, 120), popup);

    // Outside a non-modal popup a click reaches the children below.
    root.HandleEvent(At(kEventMouseMove, 500, 500).get());
    log.clear();
    root.HandleEvent(At(kEventLeftDown, 500, 500).get());
    EXPECT_EQ(log, (std::vector<std::string>{"below 5 500,500"}));
    root.ClosePopup(popup);
    popup->ReleaseReference();
}

TEST_F(RootTest, APopupClosedByItsOwnPressPassesThePressOnUnlessItConsumedIt) {
    for (bool consumed : {false, true}) {
        auto* popup = new Leaf(log, "popup");
        popup->SetRect({100, 100, 50, 50});
        // A second layer above the popup that does not contain the pointer, so the walk over the
        // layers has to go past it to reach the popup.
        Recorder* other = Layer("other", {0, 0, 10, 10});
        root.ShowPopup(popup);
        root.ShowPopup(other);
        // The popup leaves the layers while its own HandleEvent is still running; the reference
        // held by the test keeps it alive until the release at the end of the loop.
        popup->Bind(kEventLeftDown, [&, popup, consumed](Event*) {
            root.ClosePopup(popup);
            return consumed;
        });
        root.HandleEvent(At(kEventMouseMove, 110, 110).get());
        log.clear();
        // Unconsumed, the walk stops (the layers changed) and the ordinary routing answers:
        // nothing is hovered any more, so the press focuses the root and returns false.
        EXPECT_EQ(root.HandleEvent(At(kEventLeftDown, 110, 110).get()), consumed);
        // The child below also covers this point, yet it must not receive the press in either
        // case.
        EXPECT_EQ(log, (std::vector<std::string>{"popup 5 10,10"})) << consumed;
        EXPECT_FALSE(root.HasLayer(popup));
        root.ClosePopup(other);
        popup->ReleaseReference();
        other->ReleaseReference();
    }
}

TEST_F(RootTest, DeletionsWaitForTheNextEvent) {
    auto* doomed = new Recorder(log, "doomed");
    doomed->SetRect({10, 10, 20, 20});
    Adopt(*below, doomed);
    doomed->Bind(kEventLeftDown, [&](Event*) {
        root.DeleteLater(doomed);
        // Listing the same component twice must still delete it once, which the count below
        // checks.
        root.DeleteLater(doomed);
        return true;
    });
    root.HandleEvent(At(kEventMouseMove, 15, 15).get());
    root.HandleEvent(At(kEventLeftDown, 15, 15).get());
    EXPECT_EQ(log.back(), "doomed 5 5,5") << "still alive when the click returns";
    // Any later event carries out the waiting deletions; this one also shows that routing copes
    // with the hovered component going away.
    root.HandleEvent(At(kEventMouseMove, 16, 16).get());
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed deleted"), 1);
    // Only the address is compared here, as the component no longer exists.
    EXPECT_FALSE(below->HasChild(doomed));
}

TEST_F(RootTest, AContainerDeletingAChildTheRootStillListsLeavesNoDanglingEntry) {
    auto* panel = new Recorder(log, "panel");
    Adopt(*below, panel);
    auto* child = new Recorder(log, "child");
    Adopt(*panel, child);
    // The child is entered in three places: twice for later deletion and once as the owner of an
    // overlay painter. Deleting its panel destroys it first, so all three entries have to go.
    root.DeleteLater(child);
    ScheduleDelete(child);
    root.SetOverlayPainter(child, [&] { log.push_back("painted"); });
    delete panel;
    // The event works through the pending deletions and the draw through the overlay painters, so
    // a leftover entry of either kind would be used here.
    root.HandleEvent(At(kEventMouseMove, 5, 5).get());
    root.Draw();
    EXPECT_EQ(std::count(log.begin(), log.end(), "child deleted"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "painted"), 0);
}

TEST_F(RootTest, ClipRectanglesAndTheirBottomLeftScissor) {
    RecordingGraphics graphics;
    root.PushClipRect({10, 10, 100, 50});
    // The scissor counts y from the bottom: 600 - 10 - 50 = 540. The outermost rectangle is also
    // widened by one unit to the left, below and above, hence 9, 539, 101 and 52.
    EXPECT_EQ(Text(root.GetClipRect()), "9 539 101 52");
    root.PushClipRect({50, 40, 200, 200});
    // An inner rectangle is not widened, just intersected: x runs from 50 to 110, and y from 539
    // to 600 - 40 = 560, which gives 60 by 21.
    EXPECT_EQ(Text(root.GetClipRect()), "50 539 60 21");
    root.PushClipRect({500, 500, 10, 10});
    // Without overlap the size is zero, not negative.
    EXPECT_EQ(root.GetClipRect().width, 0);
    EXPECT_EQ(root.GetClipRect().height, 0);
    // Each pop applies the enclosing rectangle again, and the last one switches the scissor off.
    root.PopClipRect();
    root.PopClipRect();
    root.PopClipRect();
    EXPECT_EQ(graphics.calls,
              (std::vector<std::string>{"scissor 9 539 101 52", "scissor 50 539 60 21", "scissor 500 100 0 0",
                                        "scissor 50 539 60 21", "scissor 9 539 101 52", "scissor off"}));
    EXPECT_EQ(Text(root.GetClipRect()), "0 0 1000 600");

    // A component clips in its own frame; each level adds its position.
    below->SetRect({20, 30, 500, 500});
    auto* inner = new Recorder(log, "inner");
    inner->SetRect({5, 5, 40, 40});
    Adopt(*below, inner);
    graphics.calls.clear();
    inner->PushClipRect({0, 0, 10, 10});
    // The corner is 20 + 5 = 25 across and 30 + 5 = 35 down. From the bottom that is 600 - 35 - 10
    // = 555, and widening gives 24, 554, 11 and 12.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"scissor 24 554 11 12"}));
    // The component pushed onto the root's stack, so the root can pop it.
    root.PopClipRect();
}

TEST_F(RootTest, AfterDrawTasksRunLastFirstAndOverlaysAfterLayers) {
    Recorder* popup = Layer("popup", {0, 0, 10, 10});
    root.ShowPopup(popup);
    // The root holds its own reference to a shown popup, so the test can give up its one at once.
    popup->ReleaseReference();
    std::vector<std::string> order;
    root.SetOverlayPainter(below, [&] { order.push_back("overlay"); });
    root.CallAfterDraw([&] { order.push_back("A"); });
    root.CallAfterDraw([&] {
        order.push_back("B");
        // Added while the tasks are running, C is the newest one and therefore runs before A,
        // still within the same draw.
        root.CallAfterDraw([&] { order.push_back("C"); });
    });
    root.Refresh();
    EXPECT_TRUE(root.NeedsRedraw());
    root.Draw();
    EXPECT_FALSE(root.NeedsRedraw());
    EXPECT_EQ(order, (std::vector<std::string>{"overlay", "B", "C", "A"}));
    root.Draw();
    // Four entries plus one: the overlay painter stays for later draws, while after-draw tasks run
    // once.
    EXPECT_EQ(order.size(), 5u);
}

// A menu opens its popup when pressed; it owns the popup.
class Menu : public PopupMenuBase {
public:
    Menu(std::vector<std::string>& log, BaseContainer& root) : PopupMenuBase("menu"), log(log), root(root) {
        popup = new Leaf(log, "popup");
        popup->SetRect({0, 0, 30, 40});
    }
    ~Menu() override {
        log.push_back("menu deleted");
        // Gives up the menu's own reference; if the root has already closed the popup, this
        // deletes it, right after the menu's log entry.
        popup->ReleaseReference();
    }
    bool HandleEvent(Event* event) override {
        if (event->type != kEventLeftDown) return false;
        // The popup takes over the menu's position, so it opens wherever the root has placed the
        // menu.
        popup->SetPosition(int32_t(GetRect().x), int32_t(GetRect().y));
        root.ShowPopup(popup);
        return true;
    }
    Component* GetPopup() override { return popup; }
    std::vector<std::string>& log;
    BaseContainer& root;
    Leaf* popup;
};

TEST_F(RootTest, AMenuOpensAtThePointerAndGoesWithItsPopup) {
    root.HandleEvent(At(kEventMouseMove, 40, 30).get());
    auto* menu = new Menu(log, root);
    root.PopupMenu(menu);
    EXPECT_EQ(menu->GetRect().x, 40);
    EXPECT_TRUE(root.HasLayer(menu->popup));
    // With its corner at 40,30 and a size of 30 by 40, the popup covers 45,35.
    EXPECT_EQ(root.GetComponentAt(45, 35), menu->popup);
    log.clear();
    root.ClosePopup(menu->popup);
    EXPECT_TRUE(log.empty()) << "the menu still holds its popup";
    root.HandleEvent(At(kEventMouseMove, 500, 500).get());
    // The menu goes with the next event, and its destructor takes the popup along; only then is
    // the event routed, and the child below sees an enter (14) followed by the move (13).
    EXPECT_EQ(
        log, (std::vector<std::string>{"menu deleted", "popup deleted", "below 14 0,0", "below 13 500,500"}));
}

TEST_F(RootTest, DebugDrawingFillsLayersBlack) {
    RecordingGraphics graphics;
    Recorder* popup = Layer("popup", {10, 20, 30, 40});
    root.ShowPopup(popup);
    popup->ReleaseReference();
    root.DrawDebug();
    // Other drawing may be recorded as well, so the test searches for this one call instead of
    // comparing the whole list.
    EXPECT_NE(std::find(graphics.calls.begin(), graphics.calls.end(), "fill 10 20 30 40 0 1.000000"),
              graphics.calls.end());
}

TEST_F(RootTest, APictureCursorIsDrawnAtThePointerLessItsHotSpot) {
    RecordingGraphics graphics;
    graphics.pictureSizes["hand.png"] = {16, 24};
    CustomCursor cursor{"hand.png", nullptr, false, 3, 4};
    below->SetCursor(kCursorCustom);
    below->SetCustomCursor(&cursor);
    // The move sets the pointer position and makes the child below hovered, whose cursor is then
    // used.
    root.HandleEvent(At(kEventMouseMove, 50, 60).get());
    root.Draw();
    root.Draw();
    // 50,60 less the hot spot 3,4 puts the picture at 47,56. The second draw reuses the loaded
    // picture, so there is one load entry.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{
                                  "load hand.png", "picture 47 56 16 24 from 0 0 16 24 16777215 1 program 0",
                                  "picture 47 56 16 24 from 0 0 16 24 16777215 1 program 0"}));
    below->SetCursor(0);
    graphics.calls.clear();
    root.Draw();
    EXPECT_TRUE(graphics.calls.empty());
}

TEST_F(RootTest, ACursorWithoutItsPictureFallsBackToTheArrowWithOneLogLine) {
    RecordingGraphics graphics;
    CustomCursor cursor{"missing.png", nullptr, false, 3, 4};
    below->SetCustomCursor(&cursor);
    root.HandleEvent(At(kEventMouseMove, 50, 60).get());
    // Hides the fixture's log of the same name: from here on, log means the captured message log.
    LogFileCapture log;
    root.Draw();
    root.Draw();
    EXPECT_EQ(graphics.calls, std::vector<std::string>{"load missing.png"}) << "nothing drawn, loaded once";
    const std::string text = log.Text();
    const size_t first = text.find("Cursor picture missing.png is missing");
    EXPECT_NE(first, std::string::npos);
    // A second search starting just past the first hit finds nothing, so two draws produced one
    // message.
    EXPECT_EQ(text.find("Cursor picture", first + 1), std::string::npos);
}

TEST(RootShutdown, ClosingOneWindowLeavesTheOthersPopupsWorking) {
    std::vector<std::string> log;
    auto other = std::make_unique<BaseContainer>();
    other->SetSize(100, 100);
    auto first = std::make_unique<BaseContainer>();
    // Destroys one root while the other lives on. The shutting-down mark belongs to each root, so
    // the other must still open and close popups normally.
    first.reset();
    auto* popup = new Recorder(log, "popup");
    popup->SetRect({20, 20, 10, 10});
    other->ShowPopup(popup);
    other->ClosePopup(popup);
    EXPECT_FALSE(other->HasLayer(popup));
    EXPECT_FALSE(other->IsShuttingDown());
    popup->ReleaseReference();
    // The only entry comes from the release just above; closing the popup had left it alive.
    EXPECT_EQ(log, (std::vector<std::string>{"popup deleted"}));
}

} // namespace
