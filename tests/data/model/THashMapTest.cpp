// Tests of the engine's chained hash map: zero values, removal, text keys and growth.
#include "platform/THashMap.h"

#include <gtest/gtest.h>

// Find returns a pointer so that a stored 0 can be told from a missing key: GetOrInsert(5) creates
// an entry holding 0 and returns a reference through which it becomes 7.
TEST(THashMap, InsertFindRemove) {
    THashMap<int32_t, int32_t> map(4);
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_EQ(map.GetOrInsert(5), 0);
    map.GetOrInsert(5) = 7;
    map.Set(9, 3);
    map.Set(-1, 4);
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(*map.Find(5), 7);
    EXPECT_EQ(*map.Find(-1), 4);
    EXPECT_TRUE(map.Remove(5));
    EXPECT_FALSE(map.Remove(5));
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_EQ(*map.Find(9), 3);
    EXPECT_EQ(map.GetCount(), 2u);
}

// With 1000 entries, the fixed map keeps its 8 buckets and averages 125 entries in each, yet must
// find them all. The growable one needs at least 250 buckets, an average of no more than 4.
TEST(THashMap, GrowableMapKeepsEveryEntry) {
    THashMap<int32_t, int32_t> fixed(8), growable(8, true);
    for (int32_t i = 0; i < 1000; ++i) {
        fixed.Set(i * 7, i);
        growable.Set(i * 7, i);
    }
    EXPECT_EQ(fixed.GetBucketCount(), 8u);
    EXPECT_GE(growable.GetBucketCount(), 250u);
    for (int32_t i = 0; i < 1000; ++i) {
        ASSERT_NE(growable.Find(i * 7), nullptr);
        EXPECT_EQ(*growable.Find(i * 7), i);
        EXPECT_EQ(*fixed.Find(i * 7), i);
    }
    EXPECT_EQ(growable.GetCount(), 1000u);
}

TEST(THashMap, TextKeys) {
    THashMap<wxString, int32_t> names(128);
    names.Set(u"eCharacters", 0);
    names.Set(u"eScenes", 4);
    EXPECT_EQ(*names.Find(u"eScenes"), 4);
    // Text keys are case-sensitive, so a different first letter after the prefix is a miss.
    EXPECT_EQ(names.Find(u"escenes"), nullptr);
}
