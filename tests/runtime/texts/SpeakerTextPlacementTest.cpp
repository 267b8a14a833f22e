/*
 * Checks the placement, stereo balance and output-kind functions on plain numbers, with no game,
 * font or sound system behind them.
 */
#include <gtest/gtest.h>

#include "runtime/texts/SpeakerTextPlacement.h"

TEST(SpeakerTextPlacementTest, AboveBesideAndClamped) {
    const TRect screen(0, 0, 1280, 720);
    struct Case {
        const char* what;
        TRect anchor;
        int32_t w, h, alignment;
        wxPoint expected;
    } cases[] = {
        {"above, left-aligned at the anchor's middle", {600, 300, 80, 200}, 200, 40, 0, {640, 260}},
        {"above, centred: x is the centre", {600, 300, 80, 200}, 200, 40, 2, {640, 260}},
        {"top of screen, more room right", {100, 10, 80, 200}, 200, 40, 0, {179, 10}},
        {"top of screen, more room left", {1000, 10, 80, 200}, 200, 40, 0, {800, 10}},
        {"clamped at the left edge", {0, 300, 20, 200}, 200, 40, 2, {100, 260}},
        {"clamped at the right edge (right inclusive)", {1250, 300, 20, 200}, 200, 40, 0, {1079, 260}},
        {"clamped at the bottom", {100, 900, 80, 200}, 200, 40, 0, {140, 679}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case x is 600 + 80 / 2 = 640 and y is 300 - 40 = 260. With the anchor at y
        // 10 there is no room above, so the text goes beside it, at 100 + 80 - 1 = 179 or 1000 -
        // 200 = 800. The clamps keep one pixel free: 1280 - 200 - 1 = 1079 and 720 - 40 - 1 = 679.
        const wxPoint p = PlaceSpeakerText(c.anchor, c.w, c.h, screen, c.alignment);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(SpeakerTextPlacementTest, BalanceFollowsTheSpeaker) {
    const TRect area(100, 0, 1000, 600);
    EXPECT_EQ(SpeechBalance(100, area, 100), -100);
    EXPECT_EQ(SpeechBalance(1100, area, 100), 100);
    EXPECT_EQ(SpeechBalance(600, area, 100), 0);
    EXPECT_EQ(SpeechBalance(-50, area, 100), -100); // clamped into the area
    EXPECT_EQ(SpeechBalance(1100, area, 50), 50);
    // The middle is 600 and half the width 500, so (850 - 600) / 500 * 30 = 15.
    EXPECT_EQ(SpeechBalance(850, area, 30), 15);
    EXPECT_EQ(SpeechBalance(500, TRect(0, 0, 0, 0), 100), 0); // no area: centre, no division by zero
}

TEST(SpeakerTextPlacementTest, OutputKinds) {
    EXPECT_EQ(TextOutputKind(0, 2, false), 0);
    // The last argument selects the second setting instead of the first.
    EXPECT_EQ(TextOutputKind(0, 2, true), 2);
    EXPECT_EQ(TextOutputKind(1, 2, false), 1);
}
