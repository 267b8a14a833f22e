/*
 * Checks that the seeded generator stays in range, spreads evenly and repeats its sequence for a
 * seed. Draws always reseeds before collecting, so two of its results can be compared from their
 * first value. The generator's state belongs to the calling thread, and the last test proves this
 * by seeding and drawing elsewhere in the middle of a sequence.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ProjectRandom.h"

namespace {

std::vector<int32_t> Draws(uint64_t seed, int count) {
    SeedProjectRandom(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(ProjectRandom());
    return out;
}

} // namespace

TEST(ProjectRandom, DrawsCoverTheFifteenBitRangeAndNothingMore) {
    SeedProjectRandom(5);
    int32_t lowest = kProjectRandomMax, highest = 0;
    int buckets[8] = {};
    for (int i = 0; i < 80000; ++i) {
        const int32_t draw = ProjectRandom();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, kProjectRandomMax);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
        // The shift keeps the top three of fifteen bits, giving buckets 0 to 7 of 4096 values
        // each, so 80000 even draws put about 10000 in each.
        ++buckets[draw >> 12];
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, kProjectRandomMax - 16);
    for (int count : buckets) EXPECT_NEAR(count, 10000, 600);
}

TEST(ProjectRandom, ASeedRepeatsItsSequenceOnlyOnItsOwnThread) {
    const std::vector<int32_t> first = Draws(42, 50);
    EXPECT_EQ(Draws(42, 50), first);
    EXPECT_NE(Draws(43, 50), first);

    // Another thread seeding and drawing leaves this thread's sequence where it was.
    SeedProjectRandom(42);
    std::vector<int32_t> mine;
    for (int i = 0; i < 25; ++i) mine.push_back(ProjectRandom());
    // Joining at once puts the other thread's draws exactly between the two halves; shared state
    // would change the second half.
    std::thread([] { (void)Draws(42, 1000); }).join();
    for (int i = 0; i < 25; ++i) mine.push_back(ProjectRandom());
    EXPECT_EQ(mine, first);
}
