// Components and their containers: callbacks, the enabled flag through ancestors, paths,
// coordinates, focus and capture bookkeeping, sizes, ownership and debug drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"

namespace {

// A leaf that records the events it receives.
class Probe : public Component {
public:
    // The probe keeps a reference to the caller's log and writes to it even from its destructor,
    // so the log must outlive the probe and whatever container deletes it. Tests therefore declare
    // the log before the container, as locals and members are destroyed in reverse order.
    explicit Probe(std::vector<std::string>& log, const std::string& name = "probe")
        : Component(name), log(log) {}
    ~Probe() override { log.push_back(GetName() + " deleted"); }
    bool HandleEvent(Event* event) override {
        // The entry is written before the base class runs any callback, so the event is logged
        // whether or not it is consumed. The coordinates are those the probe receives, already
        // relative to its own corner.
        log.push_back(GetName() + " " + std::to_string(event->type) + " " + std::to_string(event->x) + "," +
                      std::to_string(event->y));
        return Component::HandleEvent(event);
    }
    std::vector<std::string>& log;
};

TEST(ComponentEvents, CallbacksRunInBindingOrderUntilOneConsumes) {
    struct Case {
        uint32_t type;
        std::vector<std::string> calls;
        bool consumed;
    };
    // For type 5 the calls stop at "left-down", which returns true, so "second-any" never runs.
    // Type 40 meets no consumer, so its own callback, bound last, runs last and the event stays
    // unconsumed.
    const Case cases[] = {
        {5, {"any", "left-down"}, true},
        {13, {"any", "second-any"}, false},
        {40, {"any", "second-any", "forty"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        Component component("button");
        // Callbacks bound to -1 run for whichever type arrives; those bound to a number run for
        // that type only.
        component.Bind(-1, [&](Event*) {
            calls.push_back("any");
            return false;
        });
        EventCallback leftDown = [&](Event*) {
            calls.push_back("left-down");
            return true;
        };
        component.Bind(5, leftDown);
        component.Bind(-1, [&](Event*) {
            calls.push_back("second-any");
            return false;
        });
        component.Bind(40, [&](Event*) {
            calls.push_back("forty");
            return false;
        });
        Event event(c.type);
        EXPECT_EQ(component.HandleEvent(&event), c.consumed) << c.type;
        EXPECT_EQ(calls, c.calls) << c.type;
    }
}

TEST(ComponentEvents, EventQueriesFollowTheTypeTable) {
    struct Query {
        const char* name;
        bool (Event::*test)() const;
        std::vector<uint32_t> types;
    };
    const Query queries[] = {
        {"IsKeyDown", &Event::IsKeyDown, {2}},
        {"IsKeyEvent", &Event::IsKeyEvent, {2, 3, 4, 22}},
        {"IsLeftDown", &Event::IsLeftDown, {5}},
        {"IsLeftUp", &Event::IsLeftUp, {6}},
        {"IsButtonDown", &Event::IsButtonDown, {5, 7, 9}},
        {"IsButtonUp", &Event::IsButtonUp, {6, 8, 10}},
        {"IsRightDown", &Event::IsRightDown, {9}},
        {"IsType11", &Event::IsType11, {11}},
        {"IsDoubleClick", &Event::IsDoubleClick, {12}},
        {"IsButtonEvent", &Event::IsButtonEvent, {5, 6, 7, 8, 9, 10, 11, 12}},
        {"IsMouseMove", &Event::IsMouseMove, {13}},
        {"IsEnter", &Event::IsEnter, {14}},
        {"IsLeave", &Event::IsLeave, {15}},
        {"IsMouseEvent", &Event::IsMouseEvent, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const Query& query : queries) {
        std::vector<uint32_t> types;
        // Each query is asked about types 0 to 44 and the whole list of matches is compared, so a
        // query that accepts one type too many fails just like one that misses a type. The
        // expected lists must be in ascending order.
        for (uint32_t type = 0; type < 45; ++type)
            if ((Event(type).*query.test)()) types.push_back(type);
        EXPECT_EQ(types, query.types) << query.name;
    }
    // A move on its own is no drag; the same move with the middle button flagged is.
    Event drag(13);
    EXPECT_FALSE(drag.IsDrag());
    drag.middle = true;
    EXPECT_TRUE(drag.IsDrag());
}

TEST(ComponentState, ANewComponent) {
    Component component("label");
    // The creator holds the first reference, so a single release without a further AddReference is
    // enough to delete a component.
    EXPECT_EQ(component.GetReferenceCount(), 1);
    EXPECT_EQ(component.GetRect().width, 0);
    // 10000 marks a size that was never set; it is not a real extent, and UI scaling leaves it
    // alone.
    EXPECT_EQ(component.GetPreferredSize(), std::make_pair(10000.0f, 10000.0f));
    EXPECT_TRUE(component.IsVisible());
    EXPECT_TRUE(component.IsEnabled());
    EXPECT_EQ(component.GetCursor(nullptr), 0u);
    EXPECT_FALSE(component.ReleaseMouse());
}

// A root, a "content" container at (100, 50) and a button at (10, 20) in it.
class ComponentTree : public ::testing::Test {
protected:
    // Adopt puts each child into its parent's list, and the parent deletes it: root deletes
    // content and content deletes the button. Tests on this fixture need no cleanup of their own.
    ComponentTree() {
        content = new Container("content");
        content->SetRect({100, 50, 300, 200});
        Adopt(root, content);
        button = new Probe(log, "button");
        button->SetRect({10, 20, 80, 30});
        Adopt(*content, button);
    }
    // Must stay above root: the button logs its deletion while root is being destroyed, and the
    // log has to exist until then.
    std::vector<std::string> log;
    BaseContainer root;
    Container* content;
    Probe* button;
};

TEST_F(ComponentTree, EnabledThroughAncestorsPathAndCoordinates) {
    // Only the container's flag changes. The button reports itself disabled because an ancestor
    // is, and recovers without being touched once the container is enabled again.
    content->Disable();
    EXPECT_FALSE(button->IsEnabled());
    content->SetEnabled(true);
    EXPECT_TRUE(button->IsEnabled());

    std::vector<std::string> path;
    button->GetPath(path);
    EXPECT_EQ(path, (std::vector<std::string>{"basecontainer", "content", "button"}));

    int32_t x = 1, y = 2;
    // Each level adds its offset: 1 + 10 + 100 = 111 and 2 + 20 + 50 = 72.
    button->LocalToGlobal(x, y);
    EXPECT_EQ(x, 111);
    EXPECT_EQ(y, 72);
    EXPECT_EQ(button->GetRoot(), &root);
    // (115, 75) is (15, 25) inside content, which the button covers from (10, 20). At x = 95 the
    // point lies left of content, so the root itself is the answer.
    EXPECT_EQ(root.GetComponentAt(115, 75), button);
    EXPECT_EQ(root.GetComponentAt(95, 75), &root);
}

TEST_F(ComponentTree, FocusReachesEveryAncestorOnce) {
    std::vector<std::string> contentEvents;
    // Returning false keeps this listener passive: it records what content hears without consuming
    // it.
    content->Bind(-1, [&](Event* event) {
        contentEvents.push_back(std::to_string(event->type));
        return false;
    });
    button->SetFocus();
    EXPECT_TRUE(button->HasFocus());
    EXPECT_EQ(content->GetFocusedChild(), button);
    EXPECT_EQ(root.GetFocusedChild(), content);
    EXPECT_EQ(root.GetFocusedComponent(), button);
    EXPECT_EQ(contentEvents, (std::vector<std::string>{"0"}));
    EXPECT_EQ(log, (std::vector<std::string>{"button 0 0,0"}));

    // Already the focused child: only the button hears of it.
    button->SetFocus();
    EXPECT_EQ(contentEvents.size(), 1u);
    EXPECT_EQ(log.size(), 2u);

    // A sibling takes the focus; the button is told it lost it.
    auto* other = new Probe(log, "other");
    Adopt(*content, other);
    other->SetFocus();
    EXPECT_EQ(content->GetFocusedChild(), other);
    // Two entries were logged before, so index 2 is the first thing that happened on the change:
    // the old holder hears of its loss (type 1) before the new one logs anything.
    EXPECT_EQ(log[2], "button 1 0,0");
}

TEST_F(ComponentTree, CaptureRoutesPointerEventsIntoTheCapturingChild) {
    button->CaptureMouse();
    EXPECT_TRUE(button->HasMouseCapture());
    EXPECT_EQ(root.GetCaptureChild(), content);
    // The point lies outside both content and the button, so only the capture can bring the press
    // there. It arrives as 500 - 100 - 10 = 390 and 400 - 50 - 20 = 330.
    Event press(kEventLeftDown);
    press.x = 500;
    press.y = 400;
    EXPECT_TRUE(root.HandleEvent(&press));
    EXPECT_EQ(log.back(), "button 5 390,330");
    // Routing translates coordinates on the way down, yet the caller gets its event back with the
    // original ones. That is what allows an event to be sent again.
    EXPECT_EQ(press.x, 500);
    EXPECT_FALSE(button->ReleaseMouse());
    EXPECT_EQ(root.GetCaptureChild(), nullptr);
    EXPECT_FALSE(button->HasMouseCapture());
}

TEST_F(ComponentTree, MovesHoverAndClicksFocusLeaves) {
    Event move(kEventMouseMove);
    move.x = 115;
    move.y = 75;
    root.HandleEvent(&move);
    EXPECT_TRUE(button->IsHovered());
    // The enter event (14) precedes the move that caused it and carries no position; the move
    // arrives as 115 - 100 - 10 = 5 and 75 - 50 - 20 = 5.
    EXPECT_EQ(log, (std::vector<std::string>{"button 14 0,0", "button 13 5,5"}));
    Event press(kEventLeftDown);
    press.x = 115;
    press.y = 75;
    root.HandleEvent(&press);
    EXPECT_TRUE(button->HasFocus());
    // x = 5 is left of content, so the move itself no longer reaches the button; all it gets is
    // the leave event, type 15.
    move.x = 5;
    root.HandleEvent(&move);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(log.back(), "button 15 0,0");
}

TEST_F(ComponentTree, ADeletedChildIsForgottenByItsParent) {
    // With focus and capture set, the parent refers to the button in three places: its child list,
    // its focused child and its capture child. Deletion has to clear them all.
    button->SetFocus();
    button->CaptureMouse();
    delete button;
    EXPECT_EQ(log.back(), "button deleted");
    EXPECT_FALSE(content->HasChild(button));
    EXPECT_EQ(content->GetFocusedChild(), nullptr);
    EXPECT_EQ(content->GetCaptureChild(), nullptr);
    // Routing and teardown no longer reach the deleted child.
    Event size(kEventSize);
    root.HandleEvent(&size);
}

TEST(ComponentOwnership, AContainerDeletesEveryChildOnceWhateverItsCount) {
    std::vector<std::string> log;
    {
        // The inner block destroys the container before the log is compared.
        Container parent("dialog");
        auto* a = new Probe(log, "a");
        auto* b = new Probe(log, "b");
        auto* c = new Probe(log, "c");
        Adopt(parent, a);
        Adopt(parent, b);
        Adopt(parent, c);
        // Now b is listed twice and, after the next line, has a count of 2. Teardown must neither
        // delete it once per entry nor spare it because a reference remains.
        parent.GetChildren().push_back(b); // a sizer may add a child twice
        b->AddReference();
        EXPECT_EQ(b->GetReferenceCount(), 2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a deleted", "b deleted", "c deleted"}));
}

TEST(ComponentOwnership, ReleasingTheLastReferenceDeletes) {
    std::vector<std::string> log;
    auto* probe = new Probe(log);
    probe->AddReference();
    probe->ReleaseReference();
    // The count went from 1 to 2 and back to 1, so the probe is still alive here.
    EXPECT_TRUE(log.empty());
    probe->ReleaseReference();
    EXPECT_EQ(log, (std::vector<std::string>{"probe deleted"}));
}

TEST(ComponentSizes, LogicalSizesAreScaledExceptTheUnsetMarker) {
    SetUiScale(2.0f);
    Component component("panel");
    component.SetPreferredSize(10000, 40);
    // The height becomes 40 * 2 = 80 while the unset width stays 10000. Setting one dimension is
    // enough for the size to count as explicit.
    EXPECT_EQ(component.GetPreferredSize(), std::make_pair(10000.0f, 80.0f));
    EXPECT_TRUE(component.HasExplicitPreferredSize());
    SetUiScale(1.5f);
    component.SetMinSize(300, 10000);
    EXPECT_EQ(component.GetMinSize(), std::make_pair(450.0f, 10000.0f));
    // The scale is shared by the whole program, so it must go back to 1 for later tests. The
    // checks above are EXPECT, which do not leave the test on failure, so this line is still
    // reached.
    SetUiScale(1.0f);
}

TEST(ComponentDrawing, RefreshReachesTheRootAndDebugDrawingOutlinesAndNames) {
    FakeFontLog& fonts = InstallFakeFonts();
    // The font log is shared by the whole test program and may hold lines from earlier tests.
    fonts.lines.clear();
    RecordingGraphics graphics;
    BaseContainer root;
    auto* widget = new SkinnedWidget("button");
    widget->SetRect({0, 0, 50, 20});
    Adopt(root, widget);
    widget->Refresh();
    EXPECT_TRUE(widget->NeedsRedraw());
    EXPECT_TRUE(root.NeedsRedraw());
    // The origin is global state reached through a reference; it is put back after drawing so that
    // it does not shift what other tests draw.
    DrawOrigin() = {30, 40};
    widget->DrawDebug();
    DrawOrigin() = {};
    // The outline starts at the origin and is 2 pixels smaller than the widget each way: 50 - 2 =
    // 48 and 20 - 2 = 18. The label sits 5 pixels in, at (35, 45), and shows the class, not the
    // component name "button".
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"rect 30 40 48 18 65535 0.700000"}));
    ASSERT_FALSE(fonts.lines.empty());
    EXPECT_EQ(fonts.lines.back(), "text 35 45 SkinnedWidget");
}

} // namespace

namespace {

// Routing in a container: keys go to the focused child, presses focus leaves and empty
// containers, overlapping children, a capture released during its own press.
TEST(ContainerRouting, KeysPressesOverlapsAndReleasedCaptures) {
    std::vector<std::string> log;
    BaseContainer root;
    auto* a = new Probe(log, "a");
    a->SetRect({0, 0, 50, 50});
    auto* b = new Probe(log, "b");
    b->SetRect({25, 25, 50, 50});
    auto* holder = new Container("holder");
    holder->SetRect({200, 0, 50, 50});
    Adopt(*holder, new Probe(log, "inner"));
    holder->GetChildren().front()->SetRect({0, 0, 10, 10});
    auto* empty = new Container("empty");
    empty->SetRect({300, 0, 50, 50});
    // The casts give the braced list one element type; with mixed pointer types it could not be
    // deduced.
    for (Component* child : {static_cast<Component*>(a), static_cast<Component*>(b),
                             static_cast<Component*>(holder), static_cast<Component*>(empty)})
        Adopt(root, child);

    Event key(kEventKeyDown);
    // Nothing has the focus yet, so the key reaches no child and stays unhandled.
    EXPECT_FALSE(root.HandleEvent(&key));
    EXPECT_TRUE(log.empty());

    auto at = [](uint32_t type, int32_t x, int32_t y) {
        auto event = std::make_unique<Event>(type);
        event->x = x;
        event->y = y;
        return event;
    };
    root.HandleEvent(at(kEventMouseMove, 30, 30).get());
    EXPECT_TRUE(a->IsHovered());
    // The point (30, 30) lies in both a and b. Hover and presses go to a, added first, while
    // GetComponentAt returns b, added later; the two lookups are not interchangeable.
    EXPECT_EQ(root.GetComponentAt(30, 30), b);

    root.HandleEvent(at(kEventLeftDown, 30, 30).get());
    EXPECT_TRUE(a->HasFocus());
    log.clear();
    EXPECT_FALSE(root.HandleEvent(&key));
    EXPECT_EQ(log, (std::vector<std::string>{"a 2 0,0"}));

    root.HandleEvent(at(kEventMouseMove, 205, 5).get());
    root.HandleEvent(at(kEventLeftDown, 205, 5).get());
    // The container holding children is not focused itself; the leaf under the pointer is.
    EXPECT_EQ(root.GetFocusedComponent(), holder->GetChildren().front());
    // A press on the holder's own space takes the focus from the leaf inside it.
    log.clear();
    // (240, 40) is (40, 40) inside the holder, beyond the 10 by 10 leaf.
    root.HandleEvent(at(kEventMouseMove, 240, 40).get());
    root.HandleEvent(at(kEventLeftDown, 240, 40).get());
    EXPECT_EQ(root.GetFocusedComponent(), holder);
    EXPECT_NE(std::find(log.begin(), log.end(), "inner 1 0,0"), log.end());
    root.HandleEvent(at(kEventMouseMove, 305, 5).get());
    root.HandleEvent(at(kEventLeftDown, 305, 5).get());
    EXPECT_EQ(root.GetFocusedChild(), empty);

    // A focus event that names the root itself is consumed there and leaves the focused child as
    // it was.
    Event focusSelf(kEventFocus, &root);
    EXPECT_TRUE(root.HandleEvent(&focusSelf));
    EXPECT_EQ(root.GetFocusedChild(), empty);

    a->CaptureMouse();
    // The callback drops the capture while the press is still being routed. When it returns, the
    // capture child is already null, so routing must not depend on it after the call; the press
    // must still count as handled and keep its coordinates.
    a->Bind(kEventLeftDown, [&](Event*) { return a->ReleaseMouse(); });
    auto press = at(kEventLeftDown, 40, 45);
    EXPECT_TRUE(root.HandleEvent(press.get()));
    EXPECT_EQ(press->x, 40);
    EXPECT_EQ(root.GetCaptureChild(), nullptr);
}

} // namespace
