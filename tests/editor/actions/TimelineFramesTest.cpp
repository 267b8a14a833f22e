// The frame strip: selection with Ctrl and Shift, dragging frames to a drop target, the onion
// frame that follows the current frame and wraps, mirrored mode, keys, the numbered cells and
// the scroll bar, on the recording graphics with a font of blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/actions/TimelineFramesCtrl.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/widgets/ScrollBar.h"
#include "tests/gui/widgets/EditTestSupport.h"

namespace {

// The tests play mouse and key events into a strip 400 wide and 32 high and compare two things:
// the strip's own state and the list of events it sent. The constructor binds one recorder to the
// four event types, so order and number of events are checked together with their values. A drag
// is a Press, one or more MoveTo calls and a Release; whether it moves frames, scrubs or does
// nothing depends on the frame where it began and on the mode set before.
class TimelineFrames : public WidgetTest {
protected:
    TimelineFrames() : parent("parent") {
        strip = new TimelineFramesCtrl;
        Adopt(parent, strip);
        strip->SetRect({0, 0, 400, 32});
        for (uint32_t type : {kEventFramesMoved, kEventCurrentFrameChanged, kEventOnionFrameChanged,
                              kEventFrameCommand})
            strip->Bind(int32_t(type), [this](Event* event) {
                // A frame command carries its code in wheel, the other three events carry their
                // frame in x; both are stored as one value.
                sent.push_back({event->type, event->type == kEventFrameCommand ? event->wheel : event->x});
                return false;
            });
    }

    // The middle of a cell, unscrolled: a margin of 3, cells 9 wide and 4 more to the centre.
    // Frame 5 gives 3 + 45 + 4 = 52, inside its cell from 48 to 56.
    static int32_t CellX(int32_t frame) { return 3 + 9 * frame + 4; }
    // The default y of 10 lies in the upper row; the onion tests pass 25 to reach the lower one.
    void Press(int32_t frame, Modifiers held = {}, int32_t y = 10) {
        Event event(kEventLeftDown);
        event.x = CellX(frame);
        event.y = y;
        event.control = held.control;
        event.shift = held.shift;
        strip->HandleEvent(&event);
    }
    void MoveTo(int32_t frame) {
        Event event(kEventMouseMove);
        event.x = CellX(frame);
        event.y = 10;
        // The move counts as a drag because the event says the left button is held.
        event.left = true;
        strip->HandleEvent(&event);
    }
    void Release() {
        Event event(kEventLeftUp);
        strip->HandleEvent(&event);
    }
    void Click(int32_t frame, Modifiers held = {}) {
        Press(frame, held);
        Release();
    }
    void KeyUp(uint32_t key, Modifiers held = {}) { SendKey(*strip, key, held, kEventKeyUp); }

    struct Sent {
        uint32_t type;
        int32_t value;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    Container parent;
    TimelineFramesCtrl* strip;
};

using Selection = std::vector<int32_t>;

TEST_F(TimelineFrames, APlainClickMakesTheFrameCurrentAndEmptiesTheSelection) {
    strip->SetFrameCount(10);
    strip->SelectFrame(2, false);
    Click(5);
    EXPECT_EQ(strip->GetCurrentFrame(), 5);
    // The click's event is the only one: SelectFrame with false changes the current frame without
    // sending anything.
    EXPECT_EQ(sent, (std::vector<Sent>{{kEventCurrentFrameChanged, 5}}));
    EXPECT_TRUE(strip->GetSelection().empty());
}

TEST_F(TimelineFrames, CtrlAndShiftClicksBuildTheSelection) {
    strip->SetFrameCount(10);
    Click(3);
    ASSERT_TRUE(strip->GetSelection().empty());
    // Shift toggles the frames from the current one to the clicked one, leaving out the current
    // one itself. From 6 to 9 it adds 7, 8 and 9. From 9 back to 5 it removes 8, 7 and 6, adds 5
    // and keeps 9, which gives {3, 5, 9}. Each step builds on the current frame and selection left
    // by the one before.
    const struct {
        int32_t frame;
        Modifiers held;
        Selection expected;
    } steps[] = {
        {3, kControl, {3}},
        {6, kControl, {3, 6}},
        {9, kShift, {3, 6, 7, 8, 9}},
        {5, kShift, {3, 5, 9}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        Click(step.frame, step.held);
        EXPECT_EQ(strip->GetCurrentFrame(), step.frame);
        EXPECT_EQ(strip->GetSelection(), step.expected);
    }
}

TEST_F(TimelineFrames, ACtrlClickOnAnotherFrameWithAnEmptySelectionLeavesItEmpty) {
    strip->SetFrameCount(10);
    Click(3);
    // Ctrl starts a selection only on the current frame, as the first step of the test above does.
    // On another frame with nothing selected it just moves the current frame.
    Click(6, kControl);
    EXPECT_EQ(strip->GetCurrentFrame(), 6);
    EXPECT_TRUE(strip->GetSelection().empty());
}

TEST_F(TimelineFrames, DraggingTheCurrentFrameReportsTheDropTarget) {
    // The target is a position to insert at. Dragging right drops behind the frame under the mouse
    // (6 gives 7, and the last frame 9 gives 10, the frame count); dragging left drops before it
    // (1 gives 1). Over the dragged frame itself the target is -1 and nothing is sent.
    const struct {
        int32_t over;
        int32_t target;
        bool sends;
    } cases[] = {{6, 7, true}, {1, 1, true}, {2, -1, false}, {9, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        strip->SetFrameCount(10);
        strip->SelectFrame(2, false);
        sent.clear();
        Press(2);
        MoveTo(c.over);
        EXPECT_EQ(strip->GetDropTarget(), c.target);
        Release();
        EXPECT_EQ(sent, (c.sends ? std::vector<Sent>{{kEventFramesMoved, c.target}} : std::vector<Sent>{}));
        EXPECT_EQ(strip->GetCurrentFrame(), 2) << "moving frames does not scrub";
    }
}

TEST_F(TimelineFrames, DraggingFromAnotherFrameScrubs) {
    strip->SetFrameCount(10);
    strip->SelectFrame(2, false);
    // The press is not on the current frame 2, so it makes 4 current at once and the drag scrubs.
    // The jump to 7 reports 7 alone, without the frames between, and the release adds no event.
    Press(4);
    MoveTo(7);
    Release();
    EXPECT_EQ(strip->GetCurrentFrame(), 7);
    EXPECT_EQ(sent, (std::vector<Sent>{{kEventCurrentFrameChanged, 4}, {kEventCurrentFrameChanged, 7}}));
}

TEST_F(TimelineFrames, TheOnionFrameKeepsItsDistanceAndWraps) {
    strip->SetFrameCount(6);
    strip->SetOnionMode(true);
    strip->SelectFrame(2, false);
    Press(4, {}, 25); // the lower row
    Release();
    EXPECT_EQ(strip->GetOnionFrame(), 4);
    EXPECT_EQ(sent.front(), (Sent{kEventOnionFrameChanged, 4}));
    EXPECT_EQ(strip->GetCurrentFrame(), 2) << "a click in the onion row leaves the current frame";
    // The onion frame is 2 ahead of the current one, and that distance is kept: 5 + 2 = 7 wraps to
    // 1 in six frames, and frame 0 brings it back to 2.
    strip->SelectFrame(5, false);
    EXPECT_EQ(strip->GetOnionFrame(), 1);
    strip->SelectFrame(0, false);
    EXPECT_EQ(strip->GetOnionFrame(), 2);
}

TEST_F(TimelineFrames, AFrameCountChangeClampsTheCurrentFrameAndWrapsTheOnion) {
    strip->SetFrameCount(6);
    strip->SetOnionMode(true);
    strip->SelectFrame(2, false);
    Press(4, {}, 25);
    Release();
    // The current frame is clamped first, from 2 to 1, and the distance of 2 is applied to the
    // result: 1 + 2 = 3, which wraps to 1.
    strip->SetFrameCount(2);
    EXPECT_EQ(strip->GetCurrentFrame(), 1);
    EXPECT_EQ(strip->GetOnionFrame(), 1) << "3 wrapped into two frames";

    strip->SetFrameCount(10);
    strip->SelectFrame(5, false);
    strip->SetFrameCount(3);
    EXPECT_EQ(strip->GetCurrentFrame(), 2);
    EXPECT_EQ(strip->GetSelection(), Selection{2});
    EXPECT_LT(strip->GetOnionFrame(), 3);
    EXPECT_GE(strip->GetOnionFrame(), 0);

    // Without frames there is no current frame, and adding frames later does not choose one: it
    // stays -1 until something selects. FrameAt still clamps to the ends, so x = 100, which would
    // be cell 10, gives 7.
    strip->SetFrameCount(0);
    EXPECT_EQ(strip->GetCurrentFrame(), -1);
    strip->SetFrameCount(8);
    EXPECT_EQ(strip->GetCurrentFrame(), -1);
    EXPECT_EQ(strip->FrameAt(100), 7);
    EXPECT_EQ(strip->FrameAt(-50), 0);
}

TEST_F(TimelineFrames, WithoutFramesClicksMapToNothing) {
    strip->SetFrameCount(0);
    EXPECT_EQ(strip->FrameAt(50), -1);
    Click(2);
    Event right(kEventRightDown);
    right.x = CellX(1);
    strip->HandleEvent(&right);
    EXPECT_EQ(strip->GetCurrentFrame(), -1);
    // Other events may be sent, but neither button may report a current frame when there is none.
    for (const Sent& s : sent)
        EXPECT_NE(s.type, kEventCurrentFrameChanged);
}

TEST_F(TimelineFrames, KeysActOnReleaseAndStopAtTheEnds) {
    strip->SetFrameCount(3);
    strip->SelectFrame(0, false);
    SendKey(*strip, kKeyRight, {}, kEventKeyDown);
    EXPECT_EQ(strip->GetCurrentFrame(), 0) << "a press does nothing";
    KeyUp(kKeyLeft);
    EXPECT_EQ(strip->GetCurrentFrame(), 0);
    // From frame 0 the first two releases reach 1 and 2; the third finds the last frame and sends
    // nothing, as Left did at frame 0.
    KeyUp(kKeyRight);
    KeyUp(kKeyRight);
    KeyUp(kKeyRight);
    EXPECT_EQ(strip->GetCurrentFrame(), 2);
    EXPECT_EQ(sent, (std::vector<Sent>{{kEventCurrentFrameChanged, 1}, {kEventCurrentFrameChanged, 2}}));
    sent.clear();
    // The command keys still work in mirrored mode. The offsets 2 and 21 from A are C and V; C
    // without Ctrl, sent last, must add no command.
    strip->SetMirrored(true);
    KeyUp(kKeyDelete);
    KeyUp(kKeyA + 2, kControl);
    KeyUp(kKeyA + 21, kControl);
    KeyUp(kKeyA + 2);
    EXPECT_EQ(sent, (std::vector<Sent>{{kEventFrameCommand, kFrameCommandDelete},
                                       {kEventFrameCommand, kFrameCommandCopy},
                                       {kEventFrameCommand, kFrameCommandPaste}}));
}

TEST_F(TimelineFrames, AMirroredStripSelectsButNeitherScrubsNorMoves) {
    strip->SetFrameCount(10);
    strip->SelectFrame(2, false);
    strip->SetMirrored(true);
    // Frame 2 is current, so this drag would move frames; the next one starts on frame 4 and would
    // scrub. In mirrored mode only the press on 4 has an effect.
    Press(2);
    MoveTo(6);
    Release();
    EXPECT_TRUE(sent.empty());
    Press(4);
    MoveTo(8);
    Release();
    EXPECT_EQ(strip->GetCurrentFrame(), 4);
    EXPECT_EQ(sent, (std::vector<Sent>{{kEventCurrentFrameChanged, 4}}));
}

TEST_F(TimelineFrames, TheFirstAndEveryFifthCellCarryTheirNumbers) {
    std::vector<std::string>& log = InstallBlockFonts();
    strip->SetFrameCount(20);
    log.clear();
    DrawAt(*strip);
    std::vector<std::string> numbers;
    // A logged line ends with the drawn text, so what follows the last space is the cell's number.
    for (const std::string& line : log)
        numbers.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "5", "10", "15", "20"}));
    EXPECT_EQ(log.front(), "text 3 9 1") << "the number of cell 0 at (m, m + 6)";
}

TEST_F(TimelineFrames, ALongStripScrollsAndDrawsOnlyTheVisibleCells) {
    strip->SetFrameCount(100);
    EXPECT_TRUE(strip->GetScrollBar()->IsVisible());
    // Visible is the width less both margins, 400 - 6 = 394; total is 100 cells of 9. Forty frames
    // need only 360, so they fit and the bar goes away.
    EXPECT_EQ(strip->GetScrollBar()->visible, 394);
    EXPECT_EQ(strip->GetScrollBar()->total, 900);
    strip->SetFrameCount(40);
    EXPECT_FALSE(strip->GetScrollBar()->IsVisible());
    EXPECT_EQ(strip->GetScrollOffset(), 0);

    std::vector<std::string>& log = InstallBlockFonts();
    strip->SetFrameCount(10000);
    log.clear();
    graphics.calls.clear();
    DrawAt(*strip);
    // About 44 cells of 9 fit into 394, which gives nine numbers, 1 and 5 to 40. The bounds are
    // loose but fail if the work grows with the frame count.
    EXPECT_LT(log.size(), 20u) << "only the numbers of visible cells are drawn";
    EXPECT_LT(graphics.calls.size(), 400u);
}

TEST_F(TimelineFrames, TheContextMenuOffersTheFrameCommandsItsModeAllows) {
    // The menu opens as a layer of the root, so this test puts a strip of its own into a root and
    // does not use the fixture's.
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    auto* shown = new TimelineFramesCtrl;
    Adopt(root, shown);
    shown->SetRect({0, 0, 400, 32});
    std::vector<int32_t> codes;
    shown->Bind(kEventFrameCommand, [&](Event* event) {
        codes.push_back(event->wheel);
        return false;
    });
    shown->SetFrameCount(10);
    shown->SetGeneratedFrames(true);
    Event right(kEventRightDown);
    // The right click first makes frame 3 current and then opens the menu, so the commands apply
    // to the frame under the mouse.
    right.x = CellX(3);
    shown->HandleEvent(&right);
    EXPECT_EQ(shown->GetCurrentFrame(), 3);
    auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    const std::vector<Menu::Item>& items = panel->owner->GetItems();
    ASSERT_EQ(items.size(), 6u);
    std::vector<bool> enabled;
    for (const Menu::Item& item : items)
        enabled.push_back(item.entry->IsEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, false, false}))
        << "generated frames: only editing a frame, and deleting only a property frame";
    panel->owner->InvokeItemCallbacks(items[2].entry);
    EXPECT_EQ(codes, (std::vector<int32_t>{kFrameCommandEdit}));
    root.CloseAllMenus();

    shown->SetMirrored(true);
    root.CloseAllMenus();
    // Menus are closed before the top layer is noted, so an unchanged top layer proves that the
    // second right click opened nothing.
    const Component* before = root.GetTopLayer();
    right.x = CellX(5);
    shown->HandleEvent(&right);
    EXPECT_EQ(shown->GetCurrentFrame(), 3) << "no menu and no selection in mirrored mode";
    EXPECT_EQ(root.GetTopLayer(), before);
    // The strip is taken out of the root's children before it is deleted, so that the root holds
    // no pointer to it when it is destroyed at the end of the test.
    root.GetChildren().clear();
    delete shown;
}

} // namespace
