/*
 * Checks the arithmetic behind a character's directions, idle delays, step sounds and controller
 * steps with plain numbers, without a game or a character object.
 */
#include "runtime/characters/CharacterDirections.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ProjectRandom.h"

TEST(CharacterDirectionsTest, RotationFramesAndOpposites) {
    EXPECT_EQ(RotationFrame(0, 0, 8), 0);
    EXPECT_EQ(RotationFrame(270, 0, 8), 6);
    EXPECT_EQ(RotationFrame(44, 0, 8), 0);
    // 10 - 45 = -35 wraps to 325, and 325 / 45 rounds down to 7. The extreme inputs below must
    // wrap the same way without overflowing: INT32_MIN is 232 modulo 360, less 45 is 187, which is
    // picture 4.
    EXPECT_EQ(RotationFrame(10, 45, 8), 7); // before the first picture's direction
    EXPECT_EQ(RotationFrame(INT32_MIN, 45, 8), 4);
    EXPECT_EQ(RotationFrame(INT32_MAX, -45, 8), 3);
    EXPECT_EQ(OppositeDirection(90), 270);
    EXPECT_EQ(OppositeDirection(180), 0);
}

TEST(CharacterDirectionsTest, RandomDelaysStayInTheirRange) {
    SeedProjectRandom(24);
    int32_t low = INT32_MAX, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t delay = RandomAnimationDelay(0, 0);
        low = std::min(low, delay);
        high = std::max(high, delay);
    }
    EXPECT_GE(low, 10000);
    EXPECT_LE(high, 29999);
    EXPECT_LT(low, 10500);
    EXPECT_GT(high, 29500);
    // Equal bounds give that very value; with different bounds the upper one is excluded.
    EXPECT_EQ(RandomAnimationDelay(5000, 5000), 5000);
    EXPECT_EQ(RandomAnimationDelay(INT32_MAX, INT32_MAX), INT32_MAX);
    for (int i = 0; i < 50; ++i) {
        const int32_t delay = RandomAnimationDelay(2000, 2010);
        EXPECT_GE(delay, 2000);
        EXPECT_LT(delay, 2010);
    }
}

TEST(CharacterDirectionsTest, WalkingSoundLevel) {
    struct Case {
        int32_t size, x, width, volume, balance;
    };
    // Volume fits 20 * log10(size / 100), so 50 gives -6, limited to -100 to 0. Balance runs from
    // -100 to 100 across the width: x 200 of 800 gives -50.
    const Case cases[] = {
        {100, 400, 800, 0, 0},   {0, 400, 800, -100, 0}, {-5, 0, 800, -100, -100}, {150, 800, 800, 0, 100},
        {50, 900, 800, -6, 100}, {25, -30, 800, -12, -100}, {3, 200, 800, -30, -50},
    };
    for (const Case& c : cases) {
        const TSoundLevel level = WalkingSoundLevel(c.size, c.x, c.width);
        EXPECT_EQ(level.volume, c.volume) << c.size;
        EXPECT_EQ(level.balance, c.balance) << c.x;
    }
}

TEST(CharacterDirectionsTest, ControllerStepsFollowTheStick) {
    EXPECT_EQ(ControllerWalkStep({0, 0}, 100, 300), wxPoint(0, 0));
    EXPECT_EQ(ControllerWalkStep({32767, 0}, 100, 300), wxPoint(20, 0));
    EXPECT_EQ(ControllerWalkStep({0, -5}, 100, 600), wxPoint(0, -30));
    // A fifteenth of 600 is 40, or 28 on each axis of a diagonal; the straight step above is cut
    // to 30.
    EXPECT_EQ(ControllerWalkStep({1000, 1000}, 100, 600), wxPoint(28, 28));
    EXPECT_EQ(ControllerWalkStep({1, 0}, 1000, 10000), wxPoint(30, 0));
}
