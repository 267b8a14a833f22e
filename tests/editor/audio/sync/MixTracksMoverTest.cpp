// The blend-track mover: the clamp of a range between its neighbours and the span, adding a
// range, automatic fades stored by hovering, edge and body drags, and the context menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bus/MixBus.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "gui/core/BaseContainer.h"
#include "tests/editor/audio/sync/SyncTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

using soundengine::BlendRegion;

// Drives a MixTracksMover with synthetic pointer events and checks the blend regions it edits. The
// mover is 1000 pixels wide over a span of 0 to 1, so x 500 means 0.5. The fixture owns the mix,
// with two children, and the track; the mover only points at them and reports edits through a
// listener that counts. Tests lay out ranges directly, act by dragging, by the menu or by calling
// the mover, then read the track back.
struct Range {
    float start, width;
};

class MoverTest : public WidgetTest {
protected:
    MoverTest() {
        LoadEnglishTexts();
        root.SetRect({0, 0, 1200, 400});
        mover = new MixTracksMover;
        Adopt(root, mover);
        mover->SetRect({0, 0, 1000, 100});
        for (const char* name : {"rain", "wind"}) {
            auto child = std::make_unique<soundengine::MixBus>();
            child->name = name;
            mix.children.push_back(std::move(child));
        }
        mover->mix = &mix;
        mover->track = &track;
        mover->changeListeners.push_back([this](int32_t) { ++changes; });
    }
    // The order matters: menus close while the mover still exists, and the root forgets its child
    // before the child is deleted. The mix and the track are members, so they outlive the mover
    // that points at them.
    ~MoverTest() override {
        root.CloseAllMenus();
        root.GetChildren().clear();
        delete mover;
    }
    // Writes the track behind the mover's back, so the change count is untouched. Every range gets
    // child 0, automatic fades on both sides, and fade fractions of 0 and 1, meaning no visible
    // fade yet.
    void SetRanges(const std::vector<Range>& ranges) {
        track.regions.clear();
        for (const Range& r : ranges)
            track.regions.push_back({0, r.start, r.width, false, false, 0.0f, 1.0f});
    }
    void Move(int32_t x, int32_t y) { Send(*mover, kEventMouseMove, x, y); }
    // The move before the press is needed because hovering picks the edge, body or handle that the
    // press then takes hold of.
    void Drag(int32_t fromX, int32_t fromY, int32_t toX) {
        Move(fromX, fromY);
        Send(*mover, kEventLeftDown, fromX, fromY);
        Move(toX, fromY);
        Send(*mover, kEventLeftUp, toX, fromY);
    }
    // The labels of the context menu opened at the pointer.
    std::vector<std::string> MenuAt(int32_t x, int32_t y) {
        // Hovering first tells the mover which range and which edge the menu is for.
        Move(x, y);
        Send(*mover, kEventRightUp, x, y);
        return OpenMenuLabels(root);
    }
    void Choose(size_t item) { ChooseMenuItem(root, item); }
    void ExpectRange(size_t i, float start, float width) {
        // at() throws on a missing range instead of reading past the vector, and the tolerance
        // absorbs float rounding.
        EXPECT_NEAR(track.regions.at(i).start, start, 1e-5) << "start of range " << i;
        EXPECT_NEAR(track.regions.at(i).length, width, 1e-5) << "width of range " << i;
    }

    BaseContainer root;
    MixTracksMover* mover;
    soundengine::MixBus mix;
    soundengine::BlendTrack track;
    int32_t changes = 0;
};

// Starts and ends must both stay in track order, and a range may not reach its second neighbour,
// so at most two overlap. The gap kept is 0.01, which is also the least width. In the third case
// the end at 0.4 must stay below 0.38, so it becomes 0.37 and the start 0.07. In the second the
// neighbour asks for a start of -0.01, but the span wins and holds it at 0.
TEST_F(MoverTest, TheClampKeepsARangeBetweenItsNeighboursAndInsideTheSpan) {
    struct Case {
        const char* what;
        std::vector<Range> ranges;
        int32_t current;
        // Decides what gives way at the span's ends: an edge drag shortens the range, a move keeps
        // its width and shifts it.
        bool resizing;
        Range expected;
    };
    const Case cases[] = {
        {"start past the next start", {{0.6f, 0.2f}, {0.5f, 0.2f}}, 0, false, {0.49f, 0.2f}},
        {"end past the next end, then held at 0", {{0.1f, 0.5f}, {0.3f, 0.2f}}, 0, false, {0.0f, 0.5f}},
        {"over the second neighbour's start", {{0.1f, 0.3f}, {0.3f, 0.3f}, {0.38f, 0.5f}}, 0, false, {0.07f, 0.3f}},
        {"start before the previous start", {{0.2f, 0.3f}, {0.1f, 0.5f}}, 1, false, {0.21f, 0.5f}},
        {"end before the previous end", {{0.1f, 0.5f}, {0.2f, 0.1f}}, 1, false, {0.51f, 0.1f}},
        {"over the second previous end", {{0.1f, 0.4f}, {0.3f, 0.4f}, {0.35f, 0.4f}}, 2, false, {0.51f, 0.4f}},
        {"left edge past 0 shortens", {{-0.1f, 0.3f}}, 0, true, {0.0f, 0.2f}},
        {"moved past 0 keeps its width", {{-0.1f, 0.3f}}, 0, false, {0.0f, 0.3f}},
        {"start past 1", {{1.2f, 0.3f}}, 0, false, {0.99f, 0.01f}},
        {"right edge past 1 shortens", {{0.8f, 0.3f}}, 0, true, {0.8f, 0.2f}},
        {"moved past 1 ends at 1", {{0.8f, 0.3f}}, 0, false, {0.7f, 0.3f}},
        {"right edge onto the end keeps the least width", {{1.0f, 0.3f}}, 0, true, {0.99f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRanges(c.ranges);
        mover->current = c.current;
        mover->ClampTrack(c.resizing);
        ExpectRange(size_t(c.current), c.expected.start, c.expected.width);
    }
}

TEST_F(MoverTest, AnAddedRangeIsAFifthWideOrReachesTheEnd) {
    SetRanges({{0.6f, 0.2f}});
    // Only 0.1 is left after 0.9, so the usual width of 0.2 is cut to fit.
    mover->AddRange(1, 0.9f);
    ASSERT_EQ(track.regions.size(), 2u);
    ExpectRange(1, 0.9f, 0.1f);
    mover->AddRange(0, 0.3f);
    ASSERT_EQ(track.regions.size(), 3u);
    // The new range is placed by its start, ahead of the one at 0.6.
    ExpectRange(0, 0.3f, 0.2f);
    const BlendRegion& added = track.regions[0];
    EXPECT_EQ(added.child, 0);
    EXPECT_FALSE(added.fadeIn || added.fadeOut);
    EXPECT_EQ(added.fadeInFraction, 0.0f);
    EXPECT_EQ(added.fadeOutFraction, 1.0f);
    EXPECT_EQ(changes, 2);
    // Adding leaves no range picked, so a following move cannot drag the new one by accident.
    EXPECT_EQ(mover->current, -1);
}

// Fractions are relative to the range's own length. The overlap runs from 0.4 to 0.5: for the
// second range that is 0.1 / 0.4 = 0.25, and for the first the fade-out starts at 0.4 / 0.5 = 0.8.
// The small y picks the fade handles instead of the edges.
TEST_F(MoverTest, HoveringAnAutomaticFadeHandleStoresTheFadeWithoutADrag) {
    SetRanges({{0.0f, 0.5f}, {0.4f, 0.4f}});
    // The second range's fade-in ends where the first range ends (x 500).
    Move(500, 2);
    EXPECT_EQ(mover->mode, MixTracksMover::kFadeIn);
    EXPECT_EQ(mover->hovered, 1);
    EXPECT_FLOAT_EQ(track.regions[1].fadeInFraction, 0.25f);
    // The first range's fade-out starts where the second begins (x 400).
    Move(400, 2);
    EXPECT_EQ(mover->mode, MixTracksMover::kFadeOut);
    EXPECT_FLOAT_EQ(track.regions[0].fadeOutFraction, 0.8f);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(track.regions[0].fadeOut || track.regions[1].fadeIn) << "still automatic";
}

TEST_F(MoverTest, EdgeAndBodyDragsResizeAndMoveWithinTheSpan) {
    SetRanges({{0.1f, 0.3f}});
    // The left edge stops at 0 while the right end stays at 0.4, so the width grows from 0.3 to
    // 0.4.
    Drag(100, 50, -100);
    ExpectRange(0, 0.0f, 0.4f);
    EXPECT_EQ(changes, 1);
    SetRanges({{0.5f, 0.3f}});
    // Grabbed by the body and pulled 0.5 to the right, the range would start at 1.0; it is held so
    // that it ends at 1 with its width intact.
    Drag(650, 50, 1150);
    ExpectRange(0, 0.7f, 0.3f);
    SetRanges({{0.5f, 0.3f}});
    Drag(800, 50, 300);
    EXPECT_GE(track.regions[0].length, 0.01f - 1e-6f) << "a right edge dragged over the left keeps 0.01";
    EXPECT_NEAR(track.regions[0].start + track.regions[0].length, 0.3f, 1e-5) << "the right end stays at the pointer";
    SetRanges({{0.2f, 0.4f}});
    // Pulling the manual fade-in handle.
    Move(200, 2);
    ASSERT_EQ(mover->mode, MixTracksMover::kFadeIn);
    Send(*mover, kEventLeftDown, 200, 2);
    Move(300, 2);
    Send(*mover, kEventLeftUp, 300, 2);
    // Dragging the handle makes the fade manual, which hovering alone does not. The fraction is
    // (300 - 200) / 400, the pulled distance over the range's width in pixels.
    EXPECT_TRUE(track.regions[0].fadeIn);
    EXPECT_FLOAT_EQ(track.regions[0].fadeInFraction, 0.25f);
}

// Item positions depend on where the menu opens: the fade entry appears only at the edges, x 200
// and 600 here, and over empty track the children come first. The numbers passed to Choose must
// follow the labels expected for that spot.
TEST_F(MoverTest, TheMenuOffersManualOnlyOnAnEdgeAndTogglesThatSidesFade) {
    SetRanges({{0.2f, 0.4f}});
    EXPECT_EQ(MenuAt(200, 50), (std::vector<std::string>{"Remove", "Manual fade", "rain", "wind"}));
    Choose(1);
    EXPECT_TRUE(track.regions[0].fadeIn);
    EXPECT_FALSE(track.regions[0].fadeOut);
    MenuAt(600, 50);
    Choose(1);
    EXPECT_TRUE(track.regions[0].fadeOut);
    EXPECT_EQ(MenuAt(400, 50), (std::vector<std::string>{"Remove", "rain", "wind"}));
    Choose(0);
    EXPECT_TRUE(track.regions.empty());
    EXPECT_EQ(MenuAt(900, 50), (std::vector<std::string>{"rain", "wind"}));
    Choose(1);
    ASSERT_EQ(track.regions.size(), 1u);
    EXPECT_EQ(track.regions[0].child, 1);
    ExpectRange(0, 0.9f, 0.1f);
    // Two fade toggles, one removal and one added range; opening a menu does not count as a
    // change.
    EXPECT_EQ(changes, 4);
}

TEST_F(MoverTest, ARangeOfADeletedChildGoesAtTheNextDraw) {
    SetRanges({{0.1f, 0.2f}, {0.5f, 0.2f}});
    // The mix has two children, so index 5 refers to none. The range must be dropped before
    // drawing looks the child up.
    track.regions[1].child = 5;
    DrawAt(*mover);
    ASSERT_EQ(track.regions.size(), 1u);
    EXPECT_FLOAT_EQ(track.regions[0].start, 0.1f);
}

} // namespace
