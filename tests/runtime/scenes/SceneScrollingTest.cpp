/*
 * Drives the view's scrolling with no running scene: a fresh scroll state and the game object's
 * scroll fields go into free functions, and the tests read the results back from both. Moving the
 * character or writing a scroll point sets the target, after which simulated frames of a tenth of
 * a second bring the view there. Position and target live in the game object while the component
 * holds the same position as floats, so the two have to agree. The view is 640 x 360 in a 1280 x
 * 720 room, so valid positions run from (0, 0) to (640, 360).
 */
#include "runtime/scenes/SceneScrolling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/scenes/SceneLayout.h"

namespace {

constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
// Half of 640 x 360, far from all four edges, so frames that pass no pointer cannot start an edge
// scroll.
const wxPoint kMiddle{320, 180};

// A 1280 x 720 room on a 640 x 360 screen, at 300 pixels a second, keeping a character 100
// pixels (vertically 30) inside the view's edges.
class SceneScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpSceneScroll(scroll, {0, 0, 0, 0}, 1280, 720, 640, 360, false);
        game.SetInt(XmlId::GameScrollSpeed, 300, kQuiet);
        game.SetInt(XmlId::GameHorizontalScrollDistance, 100, kQuiet);
        game.SetInt(XmlId::GameVerticalScrollDistance, 30, kQuiet);
        game.SetBool(XmlId::GameScrollCenterCharacter, false, kQuiet);
    }
    // At 300 pixels a second a step of 100 milliseconds moves the view by up to 30 pixels, so ten
    // frames cover 300.
    void Frames(int32_t count, const wxPoint& pointer = kMiddle) {
        for (int32_t i = 0; i < count; ++i) UpdateSceneScroll(game, scroll, 100, pointer);
    }
    wxPoint Shown() const { return game.GetPoint(XmlId::GameScrollPosition); }

    TQuelvarineGame project;
    // Taken from project, which therefore has to be declared before it.
    TQelObjRef game = project.GetGameObject();
    RSceneScroll scroll;
};

TEST_F(SceneScrollingTest, TheTargetFollowsTheCharacterAndTheScrollMovesTowardItAtTheSpeed) {
    // Without centring, the target moves by as much as the character passes the margin: 600 - (640
    // - 100) = 60 to the right, 350 - (360 - 30) = 20 down, 450 - 100 = 350 to the left. Centred,
    // it is the point less half the view: 700 - 320 = 380 and 400 - 180 = 220. Results outside the
    // room are clamped, as 1250 - 320 = 930 is to 640.
    struct Case {
        const char* what;
        bool centre;
        wxPoint start, at, target;
    } cases[] = {
        {"inside the distance the view stays", false, {0, 0}, {300, 200}, {0, 0}},
        {"near the right edge it moves as far as the distance", false, {0, 0}, {600, 200}, {60, 0}},
        {"near the bottom edge", false, {0, 0}, {100, 350}, {0, 20}},
        {"near the left edge of a scrolled view", false, {400, 0}, {450, 100}, {350, 0}},
        {"centred", true, {0, 0}, {700, 400}, {380, 220}},
        {"kept inside the room at its right end", true, {0, 0}, {1250, 700}, {640, 360}},
        {"kept inside the room at its left end", false, {400, 300}, {10, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.SetBool(XmlId::GameScrollCenterCharacter, c.centre, kQuiet);
        SetScrollPosition(game, scroll, c.start);
        OnCharacterMoved(game, scroll, c.at);
        EXPECT_EQ(game.GetPoint(XmlId::GameScrollToPoint), c.target);
        const int32_t way = std::max(std::abs(c.target.x - c.start.x), std::abs(c.target.y - c.start.y));
        // A way of 30 pixels or less is done after one frame, so the check for a scroll still
        // under way would not hold there.
        if (way > 30) {
            Frames(1); // 30 pixels in a tenth of a second
            EXPECT_TRUE(game.GetBool(XmlId::GameScrollTo));
            EXPECT_NE(Shown(), c.start);
            EXPECT_LE(std::abs(Shown().x - c.start.x), 30);
            EXPECT_LE(std::abs(Shown().y - c.start.y), 30);
        }
        // Forty frames allow 1200 pixels at full speed, more than the longest way here, 640.
        Frames(40);
        EXPECT_EQ(Shown(), c.target);
        EXPECT_EQ(scroll.scrollX, float(c.target.x));
        EXPECT_FALSE(game.GetBool(XmlId::GameScrollTo));
    }
}

TEST_F(SceneScrollingTest, AScrollToAPointGoesThereAndAJumpShowsTheTargetAtOnce) {
    // As the scroll to an object aims: the object's position less half the screen.
    game.SetPoint(XmlId::GameScrollToPoint, {900 - 320, 100 - 180}, kQuiet);
    // The y aimed at, -80, lies above the room, so the view moves along x alone: 300 after ten
    // frames, then the remaining 280.
    Frames(10);
    EXPECT_EQ(Shown(), (wxPoint{300, 0}));
    EXPECT_TRUE(game.GetBool(XmlId::GameScrollTo));
    Frames(10);
    EXPECT_EQ(Shown(), (wxPoint{580, 0}));
    EXPECT_FALSE(game.GetBool(XmlId::GameScrollTo));

    game.SetPoint(XmlId::GameScrollToPoint, {5000, 5000}, kQuiet);
    // The jump clamps the target too and writes it back, so no later frame goes on toward (5000,
    // 5000).
    JumpToScrollTarget(game, scroll);
    EXPECT_EQ(Shown(), (wxPoint{640, 360}));
    EXPECT_EQ(game.GetPoint(XmlId::GameScrollToPoint), (wxPoint{640, 360}));
    EXPECT_FALSE(game.GetBool(XmlId::GameScrollTo));
}

TEST_F(SceneScrollingTest, SmoothScrollingSlowsDownNearTheTargetAndStillReachesIt) {
    game.SetBool(XmlId::GameSmoothScrolling, true, kQuiet);
    game.SetPoint(XmlId::GameScrollToPoint, {200, 0}, kQuiet);
    Frames(1);
    EXPECT_EQ(Shown().x, 30); // far away at the speed
    Frames(5);
    const int32_t before = Shown().x;
    Frames(1);
    EXPECT_LT(Shown().x - before, 30);
    // Slowing down must not leave the view short of its target: it has to land on exactly 200 and
    // clear the scroll flag.
    Frames(40);
    EXPECT_EQ(Shown().x, 200);
    EXPECT_FALSE(game.GetBool(XmlId::GameScrollTo));
}

TEST_F(SceneScrollingTest, ThePointerAtAnEdgeScrollsThatWayWhenTheSceneScrollsOnEdges) {
    struct Case {
        wxPoint pointer;
        int32_t horizontal, vertical;
        wxPoint shown;
    } cases[] = {
        {{637, 180}, 1, 0, {300, 0}},  // within 5 pixels of the right edge
        {{320, 356}, 0, 1, {300, 300}}, // of the bottom edge
        {{320, 180}, 0, 0, {300, 300}}, // in the middle the view stops where it is
        {{2, 2}, -1, -1, {0, 0}},
        {{639, 359}, 1, 1, {300, 300}},
    };
    scroll.scrollOnEdges = true;
    // The position is not reset between cases: each begins where the one before stopped, so (2, 2)
    // leads from (300, 300) back to (0, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        Frames(10, c.pointer);
        EXPECT_EQ(game.GetInt(XmlId::GameScrollDirectionHorizontal), c.horizontal);
        EXPECT_EQ(game.GetInt(XmlId::GameScrollDirectionVertical), c.vertical);
        EXPECT_EQ(Shown(), c.shown);
    }
    // With the pointer back in the middle the edge scroll ends before the switch goes off; the
    // frames in the corner then have to leave the view alone.
    Frames(1);
    scroll.scrollOnEdges = false;
    Frames(10, {639, 359});
    EXPECT_EQ(Shown(), (wxPoint{300, 300}));
}

// A savegame may hold any integer in the character's position and the game's scroll fields: the
// view stays inside the room, with no sum leaving the integers' range on the way.
TEST_F(SceneScrollingTest, PositionsAndDistancesAtTheIntegersEndsKeepTheViewInTheRoom) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    scroll.scrollOnEdges = true;
    for (const bool centre : {false, true})
        for (const int32_t distance : {kMin, -1, kMax})
            for (const wxPoint at : {wxPoint{kMin, kMin}, wxPoint{kMax, kMax}, wxPoint{kMin, kMax}}) {
                SCOPED_TRACE(testing::Message() << centre << " " << distance << " " << at.x << ", " << at.y);
                game.SetBool(XmlId::GameScrollCenterCharacter, centre, kQuiet);
                for (const int32_t field : {XmlId::GameHorizontalScrollDistance, XmlId::GameVerticalScrollDistance,
                                            XmlId::GameCursorHorizontalScrollDistance,
                                            XmlId::GameCursorVerticalScrollDistance})
                    game.SetInt(field, distance, kQuiet);
                // The stored target starts out of range as well, so the move has to cope with a
                // bad old value and a bad new position together.
                game.SetPoint(XmlId::GameScrollToPoint, at, kQuiet);
                OnCharacterMoved(game, scroll, at);
                const wxPoint target = game.GetPoint(XmlId::GameScrollToPoint);
                EXPECT_TRUE(target.x >= 0 && target.x <= 640 && target.y >= 0 && target.y <= 360);
                // This pointer touches the left and the bottom edge, which brings edge scrolling
                // in with the extreme distances set above.
                Frames(1, {0, 359});
                EXPECT_TRUE(Shown().x >= 0 && Shown().x <= 640 && Shown().y >= 0 && Shown().y <= 360);
            }
}

} // namespace
