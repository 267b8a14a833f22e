// The sparse set: iteration order, swap-and-pop removal with values kept in step, sorting
// with its stable tie-break, following another set and two-set views.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/entities/TComponentStorage.h"

namespace {

// Turns a callback walk into a list that can be compared. TComponentStorage can be passed too, as
// it is a TSparseSet.
std::vector<uint32_t> Visit(const TSparseSet& set) {
    std::vector<uint32_t> order;
    set.Each([&](uint32_t entity) { order.push_back(entity); });
    return order;
}

TEST(SparseSetTest, IteratesFromTheLastAndRemovesByMovingTheLast) {
    TComponentStorage<int> set;
    for (uint32_t e : {4u, 9u, 2u, 7u})
        set.Emplace(e, int(e) * 10);
    EXPECT_EQ(Visit(set), (std::vector<uint32_t>{7, 2, 9, 4}));
    // The packed array is {4, 9, 2, 7} here. Taking out 9 moves the last entity, 7, into slot 1,
    // giving {4, 7, 2}. The value of 7 has to make the same move, which the Get loop below checks.
    set.Remove(9);
    EXPECT_EQ(set.Packed(), (std::vector<uint32_t>{4, 7, 2}));
    for (uint32_t e : {4u, 7u, 2u})
        EXPECT_EQ(set.Get(e), int(e) * 10);
    // Removing an entity that is already gone, or a number that was not inserted, must change
    // nothing.
    set.Remove(9);
    set.Remove(100000);
    EXPECT_FALSE(set.Contains(9));
    EXPECT_FALSE(set.Contains(5000000)); // beyond the sparse array
    EXPECT_EQ(set.Position(3), TSparseSet::kAbsent);
}

TEST(SparseSetTest, NumbersBeyondTheIndexMaskDoNotAliasTheirSlot) {
    TSparseSet set;
    set.Insert(5);
    // 5 + 0x100000 has the same low 20 bits as 5, so a lookup by the masked number alone would
    // find the entry of 5. The full number has to match.
    EXPECT_FALSE(set.Contains(5 + 0x100000));
}

TEST(SparseSetTest, EachToleratesRemovingTheVisitedEntity) {
    TComponentStorage<int> set;
    for (uint32_t e = 0; e < 6; ++e)
        set.Emplace(e, 0);
    std::vector<uint32_t> seen;
    // Removal during the walk works because Each goes from the last slot to the first. At 4 the
    // array is {0, 1, 2, 3, 4, 5}: 5 drops into slot 4, and it was already visited, so nothing is
    // skipped or seen twice.
    set.Each([&](uint32_t e) {
        seen.push_back(e);
        if (e % 2 == 0) set.Remove(e);
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(set.Size(), 3u);
}

TEST(SparseSetTest, SortVisitsInComparisonOrderWithTiesByEntityNumber) {
    TComponentStorage<float> z;
    const std::vector<std::pair<uint32_t, float>> entries = {{8, 1}, {3, 0}, {5, 1}, {1, 2}, {6, 0}, {2, 1}};
    for (auto [e, v] : entries)
        z.Emplace(e, v);
    // The comparison describes the visit order, so the packed array ends up in reverse. Value 0
    // belongs to 3 and 6, value 1 to 2, 5 and 8, value 2 to 1; within a tie the lower number comes
    // first.
    z.Sort([&](uint32_t a, uint32_t b) { return z.Get(a) < z.Get(b); });
    EXPECT_EQ(Visit(z), (std::vector<uint32_t>{3, 6, 2, 5, 8, 1}));
    for (auto [e, v] : entries)
        EXPECT_EQ(z.Get(e), v) << e;
    // The same entries inserted in another order give the same visit order.
    TComponentStorage<float> again;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        again.Emplace(it->first, it->second);
    again.Sort([&](uint32_t a, uint32_t b) { return again.Get(a) < again.Get(b); });
    EXPECT_EQ(Visit(again), Visit(z));
}

TEST(SparseSetTest, FollowPutsSharedEntitiesFirstInTheOtherOrder) {
    TSparseSet leader;
    for (uint32_t e : {1u, 2u, 3u, 4u})
        leader.Insert(e); // visits 4 3 2 1
    TComponentStorage<int> follower;
    for (uint32_t e : {9u, 2u, 4u, 7u, 1u})
        follower.Emplace(e, int(e));
    // Before the call the follower visits 1 7 4 2 9. The shared 4, 2 and 1 take the leader's
    // order, the leader's 3 is skipped because the follower lacks it, and 7 and 9 come after them.
    follower.Follow(leader);
    EXPECT_EQ(Visit(follower), (std::vector<uint32_t>{4, 2, 1, 7, 9}));
    for (uint32_t e : {9u, 2u, 4u, 7u, 1u})
        EXPECT_EQ(follower.Get(e), int(e));
}

TEST(SparseSetTest, TwoSetViewsFollowTheLeadingSet) {
    TSparseSet a, b;
    for (uint32_t e : {1u, 2u, 3u, 4u, 5u})
        a.Insert(e);
    for (uint32_t e : {4u, 2u, 9u})
        b.Insert(e);
    std::vector<uint32_t> seen;
    // The first argument sets the order: a visits 5 4 3 2 1, so the shared ones come as 4, 2. Led
    // by b, the smaller set, they would come as 2, 4.
    ForEachInBoth(a, b, [&](uint32_t e) { seen.push_back(e); });
    EXPECT_EQ(seen, (std::vector<uint32_t>{4, 2}));
}

} // namespace
