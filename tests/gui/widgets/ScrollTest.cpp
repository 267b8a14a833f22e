// Scroll bar geometry (the minimum thumb, nothing to scroll, a bar of no length), page
// clicks and dragging; the scroll pane showing bars only where the content does not fit,
// scrolling by the wheel (Alt for horizontal) and by ScrollTo; progress bar easing.
#include <algorithm>
#include <string>

#include "WidgetTestSupport.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/ScrollPane.h"

namespace {

using ScrollBars = WidgetTest;

TEST_F(ScrollBars, ThumbLengthAndStart) {
    struct Case {
        int32_t orientation;
        float extent;
        int32_t total, visible, position;
        int32_t length, start;
    } cases[] = {
        {0, 200, 1000, 200, 0, 50, 0},
        {0, 200, 400, 200, 100, 100, 50},
        {0, 200, 1000, 200, 800, 50, 150},
        // The content fits: the thumb is longer than the bar and starts at 0.
        {0, 200, 100, 200, 0, 400, 0},
        // Never shorter than 50 (vertical) or 100 (horizontal), even in a shorter bar.
        {0, 30, 1000, 200, 500, 50, 0},
        {1, 300, 1000, 300, 0, 100, 0},
        {1, 300, 600, 300, 300, 150, 150},
        // Nothing to scroll and a bar of no length are no division by zero.
        {0, 200, 0, 0, 0, 200, 0},
        {1, 0, 1000, 0, 500, 100, 0},
    };
    for (const Case& c : cases) {
        ScrollBar bar(c.orientation);
        bar.SetRect(c.orientation == 0 ? TRectF{0, 0, 10, c.extent} : TRectF{0, 0, c.extent, 10});
        bar.total = c.total, bar.visible = c.visible, bar.position = c.position;
        EXPECT_EQ(bar.ThumbLength(), c.length) << c.total << "/" << c.visible << " in " << c.extent;
        EXPECT_EQ(bar.ThumbStart(), c.start) << c.total << "/" << c.visible << " in " << c.extent;
    }
}

TEST_F(ScrollBars, PageClicksMoveByTheVisibleLengthWithinTheContent) {
    ScrollBar bar(0);
    bar.SetRect({0, 0, 10, 200});
    bar.total = 1000, bar.visible = 200;
    int scrolled = 0;
    bar.scrollCallbacks.push_back([&] { ++scrolled; });
    const std::pair<int32_t, int32_t> clicks[] = {{150, 200}, {199, 400}, {199, 600},
                                                  {199, 800}, {199, 800}, {5, 600}};
    for (const auto& [y, position] : clicks) {
        EXPECT_TRUE(Send(bar, kEventLeftDown, 0, y));
        EXPECT_EQ(bar.position, position) << "click at " << y;
    }
    // At 800 the thumb covers 150 to 200: that press starts a drag, no page move.
    EXPECT_EQ(scrolled, 5);
    Send(bar, kEventLeftUp, 0, 5);

    bar.total = 100;
    bar.position = 0;
    Send(bar, kEventLeftDown, 0, 199);
    EXPECT_EQ(bar.position, 0);
    bar.position = 50;
    bar.ClampPosition();
    EXPECT_EQ(bar.position, 0);
}

TEST_F(ScrollBars, DraggingTheThumbMovesInProportion) {
    ScrollBar bar(0);
    bar.SetRect({0, 0, 10, 200});
    bar.total = 1000, bar.visible = 200;
    Send(bar, kEventLeftDown, 0, 10);
    Send(bar, kEventMouseMove, 0, 100);
    EXPECT_EQ(bar.position, 450);
    Send(bar, kEventMouseMove, 0, 400);
    EXPECT_EQ(bar.position, 800);
    Send(bar, kEventLeftUp, 0, 400);
    Send(bar, kEventMouseMove, 0, 10);
    EXPECT_EQ(bar.position, 800);

    // Content shorter than the bar: the drag keeps the position at 0.
    bar.total = 100;
    bar.position = 0;
    Send(bar, kEventLeftDown, 0, 10);
    Send(bar, kEventMouseMove, 0, 150);
    EXPECT_EQ(bar.position, 0);
}

// A content with a sizer and a preferred size of its own.
class Content : public Container {
public:
    Content(float width, float height) : Container("content") {
        SetSizer(new AlignSizer);
        SetPreferredSize(width, height);
    }
};

class ScrollPanes : public WidgetTest {
protected:
    ScrollPane* Pane(float width, float height, float paneWidth, float paneHeight) {
        content = new Content(width, height);
        pane = new ScrollPane(content);
        Adopt(root, pane);
        pane->SetRect({0, 0, paneWidth, paneHeight});
        Event size(kEventSize);
        pane->HandleEvent(&size);
        return pane;
    }
    bool Wheel(int32_t notches, bool alt) {
        Event wheel(notches < 0 ? kEventWheelDown : kEventWheelUp);
        wheel.wheel = notches;
        wheel.alt = alt;
        return pane->HandleEvent(&wheel);
    }
    BaseContainer root;
    Content* content = nullptr;
    ScrollPane* pane = nullptr;
};

TEST_F(ScrollPanes, BarsShowWhereTheContentDoesNotFit) {
    Pane(400, 1000, 300, 200);
    ASSERT_TRUE(pane->IsVerticalBarShown());
    ASSERT_TRUE(pane->IsHorizontalBarShown());
    // Each bar scrolls through the view beside the other: scrolled to the end, the last row and
    // column show whole, not under the other bar.
    EXPECT_EQ(pane->GetVerticalBar()->visible, 190);
    EXPECT_EQ(pane->GetVerticalBar()->total, 1000);
    EXPECT_EQ(pane->GetHorizontalBar()->visible, 290);
    EXPECT_EQ(pane->GetHorizontalBar()->total, 400);
    // Bars stand before the content.
    EXPECT_EQ(pane->GetChildren().back(), content);
    EXPECT_EQ(content->GetRect().width, 290);
    EXPECT_EQ(pane->GetVerticalBar()->GetRect().x, 290);
    pane->Layout();
    EXPECT_EQ(content->GetRect().width, 400);
}

// The build log's case: a content that fits the pane but not the room the other bar leaves
// gets the bar of that axis too, and scrolled to its end its last row shows above the bar.
TEST_F(ScrollPanes, AContentThatFitsThePaneButNotTheRoomBesideTheOtherBarScrollsToo) {
    const struct {
        float width, height;
        bool vertical, horizontal;
    } cases[] = {{400, 195, true, true}, {295, 1000, true, true}, {400, 190, false, true},
                 {290, 1000, true, false}, {300, 200, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Pane(c.width, c.height, 300, 200);
        EXPECT_EQ(pane->IsVerticalBarShown(), c.vertical);
        EXPECT_EQ(pane->IsHorizontalBarShown(), c.horizontal);
        pane->ScrollTo(5000, 5000);
        const float viewHeight = c.horizontal ? 190 : 200, viewWidth = c.vertical ? 290 : 300;
        EXPECT_EQ(-pane->GetScrollOffset().second, int32_t(std::max(0.0f, c.height - viewHeight)));
        EXPECT_EQ(-pane->GetScrollOffset().first, int32_t(std::max(0.0f, c.width - viewWidth)));
    }
}

TEST_F(ScrollPanes, AMinimumWidthBeyondThePaneSetsTheHorizontalTotal) {
    Pane(200, 100, 300, 200);
    EXPECT_FALSE(pane->IsHorizontalBarShown());
    content->SetMinSize(500, 0);
    Event size(kEventSize);
    pane->HandleEvent(&size);
    EXPECT_TRUE(pane->IsHorizontalBarShown());
    EXPECT_EQ(pane->GetHorizontalBar()->total, 500);
}

TEST_F(ScrollPanes, AContentOfUnsetHeightNeverGetsAVerticalBar) {
    Pane(100, kUnsetSize, 300, 200);
    EXPECT_FALSE(pane->IsVerticalBarShown());
    EXPECT_EQ(pane->GetChildren().size(), 1u);
}

TEST_F(ScrollPanes, TheWheelScrollsVerticallyOrWithAltHorizontally) {
    Pane(400, 1000, 300, 200);
    EXPECT_TRUE(Wheel(-1, false));
    EXPECT_EQ(pane->GetVerticalBar()->position, 50);
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(0, -50));
    EXPECT_TRUE(Wheel(-1, true));
    EXPECT_EQ(pane->GetHorizontalBar()->position, 50);
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(-50, -50));
    Wheel(-1, true);
    EXPECT_EQ(pane->GetHorizontalBar()->position, 100);
    Wheel(3, false);
    EXPECT_EQ(pane->GetVerticalBar()->position, 0);
}

TEST_F(ScrollPanes, WithoutBarsTheWheelMovesNothingButIsConsumed) {
    Pane(100, 100, 300, 200);
    EXPECT_TRUE(Wheel(-1, false));
    EXPECT_TRUE(Wheel(-1, true));
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(0, 0));
}

TEST_F(ScrollPanes, GrowingThePaneUntilTheContentFitsHidesTheBars) {
    Pane(400, 1000, 300, 200);
    Wheel(-2, false);
    ASSERT_EQ(pane->GetScrollOffset().second, -100);
    pane->SetRect({0, 0, 500, 1200});
    Event size(kEventSize);
    pane->HandleEvent(&size);
    EXPECT_FALSE(pane->IsVerticalBarShown());
    EXPECT_FALSE(pane->IsHorizontalBarShown());
    EXPECT_EQ(pane->GetVerticalBar()->position, 0);
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(0, 0));
    EXPECT_EQ(pane->GetChildren().size(), 1u);
}

// A page whose rows grow after it was laid out: the bar that the drawing then shows takes its
// width from the rows, which are laid out again beside it instead of under it.
TEST_F(ScrollPanes, AContentGrownPastThePaneIsLaidOutAgainBesideTheBarItGets) {
    Pane(kUnsetSize, 100, 300, 200);
    auto* row = new Component("row");
    static_cast<AlignSizer*>(content->GetSizer())->Add(row);
    pane->Layout();
    ASSERT_EQ(row->GetRect().width, 300);
    content->SetPreferredSize(kUnsetSize, 1000);
    pane->Draw();
    ASSERT_TRUE(pane->IsVerticalBarShown());
    EXPECT_EQ(row->GetRect().width, pane->GetVerticalBar()->GetRect().x) << "the row reaches under the bar";
}

TEST_F(ScrollPanes, ScrollToMovesOneAxisAndClamps) {
    Pane(400, 1000, 300, 200);
    pane->ScrollTo(-1, 120);
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(0, -120));
    pane->ScrollTo(-1, 5000);
    EXPECT_EQ(pane->GetVerticalBar()->position, 810);
    pane->ScrollTo(70, -1);
    EXPECT_EQ(pane->GetScrollOffset(), std::make_pair(-70, -810));
}

TEST_F(ScrollPanes, PointerEventsReachTheContentInItsScrolledFrame) {
    Pane(400, 1000, 300, 200);
    pane->SetRect({20, 30, 300, 200});
    Event size(kEventSize);
    pane->HandleEvent(&size);
    auto* child = new EventRecorder;
    child->SetRect({0, 100, 50, 20});
    Adopt(*content, child);
    Wheel(-2, false);
    // (10, 10) in the pane is (10, 110) in the content, which starts at the pane.
    Send(*pane, kEventMouseMove, 10, 10);
    ASSERT_FALSE(child->events.empty());
    EXPECT_EQ(child->events.back().x, 10);
    EXPECT_EQ(child->events.back().y, 10);
    int32_t x = 0, y = 0;
    pane->LocalToGlobal(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, -100));
}

// The pane's holder gets the event back in its own frame: a child near the bottom of a content
// scrolled far down stays hovered after a move onto it and takes the press that follows.
TEST_F(ScrollPanes, AChildAtTheBottomOfAScrolledContentKeepsTheHoverAndTakesThePress) {
    // As wide as the room beside the vertical bar: no horizontal bar.
    Pane(290, 1000, 300, 200);
    auto* holder = new Content(300, 200);
    pane->SetParent(nullptr);
    root.RemoveChild(pane);
    Adopt(root, holder);
    Adopt(*holder, pane);
    pane->SetRect({0, 0, 300, 200});
    Event size(kEventSize);
    pane->HandleEvent(&size);
    auto* child = new EventRecorder;
    child->SetRect({0, 980, 50, 20});
    Adopt(*content, child);
    Wheel(-100, false);
    ASSERT_EQ(pane->GetScrollOffset().second, -800);
    Event move(kEventMouseMove);
    move.x = 10, move.y = 190;
    holder->HandleEvent(&move);
    EXPECT_EQ(std::make_pair(move.x, move.y), std::make_pair(10, 190));
    Send(*holder, kEventLeftDown, 10, 190);
    std::vector<uint32_t> types;
    for (const EventRecorder::Seen& seen : child->events)
        if (seen.type != kEventFocus) types.push_back(seen.type);
    EXPECT_EQ(types, (std::vector<uint32_t>{kEventEnter, kEventMouseMove, kEventLeftDown}));
}

using ProgressBars = WidgetTest;

TEST_F(ProgressBars, AValueChangeSlidesOver13Drawings) {
    ProgressBar bar;
    bar.SetRect({0, 0, 100, 20});
    bar.SetValue(50);
    for (int i = 0; i < 12; ++i)
        DrawAt(bar);
    EXPECT_LT(bar.GetDrawnFraction(), 0.5f);
    EXPECT_GT(bar.GetDrawnFraction(), 0.49f);
    DrawAt(bar);
    EXPECT_FLOAT_EQ(bar.GetDrawnFraction(), 0.5f);
    bar.SetMaximum(0);
    DrawAt(bar);
    EXPECT_EQ(bar.GetDrawnFraction(), 0.0f);
}

} // namespace
