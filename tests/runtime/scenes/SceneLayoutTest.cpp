/*
 * Checks the layout arithmetic on plain values, without a running scene. SetUpSceneScroll derives
 * the scroll area from a rectangle, the picture size and the screen size, and has to run before
 * ScrollToPending, which clamps a wanted position to that area. StackZOrders rewrites a list of z
 * orders in place, in object order, and the brightness clamp stands on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/scenes/SceneLayout.h"

TEST(SceneLayoutTest, EmptyAreasScrollOverTheWholePicture) {
    // Width and height are judged separately: a size of 0, or of 1 with a start of -1, gives way
    // to the picture's size from 0.
    struct Case {
        TRect area;
        int32_t x, y, width, height;
    } cases[] = {
        {{0, 0, 0, 0}, 0, 0, 2000, 1000},
        {{-1, -1, 1, 1}, 0, 0, 2000, 1000},
        {{-1, -1, 0, 0}, 0, 0, 2000, 1000},
        {{100, 50, 800, 600}, 100, 50, 800, 600},
        {{0, -1, 1500, 1}, 0, 0, 1500, 1000}, // only the height stands for the picture
    };
    for (const Case& c : cases) {
        RSceneScroll s;
        SetUpSceneScroll(s, c.area, 2000, 1000, 1280, 720, true);
        EXPECT_EQ(s.areaX, c.x);
        EXPECT_EQ(s.areaY, c.y);
        EXPECT_EQ(s.areaWidth, c.width);
        EXPECT_EQ(s.areaHeight, c.height);
        EXPECT_EQ(s.viewWidth, 1280);
        EXPECT_EQ(s.backgroundHeight, 1000);
        EXPECT_TRUE(s.scrollOnEdges);
    }
}

TEST(SceneLayoutTest, PendingScrollIsKeptInsideTheArea) {
    RSceneScroll s;
    SetUpSceneScroll(s, {0, 0, 0, 0}, 2000, 1000, 1280, 720, false);
    ScrollToPending(s, {5000, -20});
    // The rightmost position is 2000 - 1280 = 720, where the screen's right edge meets the area's.
    EXPECT_EQ(s.scrollX, 720.0f);
    EXPECT_EQ(s.scrollY, 0.0f);
    ScrollToPending(s, {300, 100});
    EXPECT_EQ(s.scrollX, 300.0f);
    EXPECT_EQ(s.scrollY, 100.0f);
    // An area smaller than the screen stays at its origin.
    SetUpSceneScroll(s, {40, 30, 800, 600}, 2000, 1000, 1280, 720, false);
    ScrollToPending(s, {500, 500});
    // Here the right limit would be 40 + 800 - 1280 = -440, left of the area's origin, so the
    // origin has to win over it.
    EXPECT_EQ(s.scrollX, 40.0f);
    EXPECT_EQ(s.scrollY, 30.0f);
}

TEST(SceneLayoutTest, LaterObjectsStackAboveEarlierOnes) {
    std::vector<float> z = {-1, -1, -1};
    StackZOrders(z);
    // The running value starts at -1 and rises by the smallest step a float can make, which leaves
    // nearly the whole range up to an object's own z order free.
    EXPECT_EQ(z[0], std::nextafter(-1.0f, 10000.0f));
    EXPECT_EQ(z[1], std::nextafter(z[0], 10000.0f));
    EXPECT_EQ(z[2], std::nextafter(z[1], 10000.0f));
    // Own z orders above the running value stay; lower ones are lifted above it.
    std::vector<float> mixed = {5, 3, -1, 7};
    StackZOrders(mixed);
    EXPECT_EQ(mixed[0], 5.0f);
    // The 3 lies below the 5 before it and is lifted just above it.
    EXPECT_EQ(mixed[1], std::nextafter(5.0f, 10000.0f));
    EXPECT_EQ(mixed[2], std::nextafter(mixed[1], 10000.0f));
    EXPECT_EQ(mixed[3], 7.0f);
}

TEST(SceneLayoutTest, BrightnessIsClamped) {
    EXPECT_EQ(ClampSceneBrightness(150), 100);
    EXPECT_EQ(ClampSceneBrightness(-3), 0);
    EXPECT_EQ(ClampSceneBrightness(42), 42);
}
