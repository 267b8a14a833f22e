// Tests of the back-reference registry: its blocks against one plain sorted vector under long
// random runs that split and empty blocks, duplicates that a load leaves across block edges,
// and a target's entries that run over several blocks.
#include "data/model/BackReferenceRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace {

// Puts the target before the source, so in sorted order the entries of one target are neighbours,
// and orders equal targets by source and then by field. Equality and both orderings in these tests
// go through this key.
auto BackReferenceRegistryKey(const BackReference& r) {
    return std::make_tuple(r.target.table, r.target.id, r.source.table, r.source.id, r.field);
}

bool Same(const BackReference& a, const BackReference& b) {
    return BackReferenceRegistryKey(a) == BackReferenceRegistryKey(b);
}

// One vector: a sorted front and the entries appended behind it, searched in the front only.
class PlainRegistry {
public:
    // Searches the sorted front only, so an equal entry still waiting in the appended tail does
    // not stop the insertion. The new entry shifts the tail back by one place, and the front grows
    // by the same one.
    void Insert(const BackReference& e) {
        const auto it = std::lower_bound(entries.begin(), entries.begin() + sorted, e, Less);
        // The end test has to come first: with a tail present, that position holds an appended
        // entry, and matching it would refuse a valid insertion.
        if (it != entries.begin() + sorted && Same(*it, e)) return;
        entries.insert(it, e);
        ++sorted;
    }
    void Append(const BackReference& e) { entries.push_back(e); }
    // Removes one copy at most and never looks at the tail, so an appended entry gives false until
    // Sort has run.
    bool Remove(const BackReference& e) {
        const auto it = std::lower_bound(entries.begin(), entries.begin() + sorted, e, Less);
        if (it == entries.begin() + sorted || !Same(*it, e)) return false;
        entries.erase(it);
        --sorted;
        return true;
    }
    // Walks the front and the tail, so the result is in storage order: sorted matches first, then
    // appended ones as they came.
    std::vector<BackReference> Collect(const TObjectId& target) const {
        std::vector<BackReference> out;
        for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(entries.size()); ++i)
            if (entries[size_t(i)].target == target) out.push_back(entries[size_t(i)]);
        return out;
    }
    void Sort() {
        // The tail is ordered alone and then merged into the front, and duplicates survive. The
        // boundary moves last because both calls still need its old value.
        std::sort(entries.begin() + sorted, entries.end(), Less);
        std::inplace_merge(entries.begin(), entries.begin() + sorted, entries.end(), Less);
        sorted = std::ptrdiff_t(entries.size());
    }
    std::vector<BackReference> entries;

private:
    static bool Less(const BackReference& a, const BackReference& b) {
        return BackReferenceRegistryKey(a) < BackReferenceRegistryKey(b);
    }
    // Entries before this index are ordered by Less; those from it on are in the order of
    // appending.
    std::ptrdiff_t sorted = 0;
};

// A failed ASSERT leaves only this helper, so the size check keeps the loop inside both vectors
// but does not end the calling test.
void ExpectEqual(const std::vector<BackReference>& got, const std::vector<BackReference>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_TRUE(Same(got[i], want[i])) << "entry " << i;
}

BackReference Reference(int32_t source, int32_t target, int32_t field) {
    return BackReference{TObjectId(source, 2), TObjectId(target, 1), field};
}

} // namespace

TEST(BackReferenceRegistry, FollowsOnePlainSortedVector) {
    struct Run {
        const char* name;
        int32_t targets;
        int32_t steps;
    } runs[] = {
        // Few targets: long runs of one target over many blocks.
        {"few targets", 3, 12000},
        {"many targets", 5000, 12000},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Both runs start from the same seed, so a failing step can be repeated.
        std::mt19937 random(11);
        auto pick = [&](int32_t n) { return int32_t(random() % uint32_t(n)); };
        BackReferenceRegistry registry;
        PlainRegistry plain;
        for (int32_t step = 0; step < run.steps; ++step) {
            const BackReference e = Reference(pick(300), pick(run.targets), 200 + pick(3));
            // Of 20 outcomes, 12 insert, 5 remove and one each appends, sorts and collects, so the
            // registries tend to grow.
            switch (pick(20)) {
            case 0: registry.Append(e), plain.Append(e); break;
            case 1: registry.Sort(), plain.Sort(); break;
            case 2: case 3: case 4: case 5: case 6: {
                // Mostly entries that are there.
                const BackReference known =
                    plain.entries.empty() ? e : plain.entries[size_t(pick(int32_t(plain.entries.size())))];
                // The chosen entry may lie in the unsorted tail, where both sides must agree on
                // false.
                ASSERT_EQ(registry.Remove(known), plain.Remove(known)) << "step " << step;
                break;
            }
            case 7: {
                std::vector<BackReference> collected;
                registry.Collect(e.target, collected);
                ExpectEqual(collected, plain.Collect(e.target));
                break;
            }
            default: registry.Insert(e), plain.Insert(e);
            }
        }
        // Compared once with a possible unsorted tail and once after sorting, so the order of
        // appended entries counts too.
        ExpectEqual(registry.Entries(), plain.entries);
        registry.Sort(), plain.Sort();
        ExpectEqual(registry.Entries(), plain.entries);
    }
}

TEST(BackReferenceRegistry, DuplicatesFromALoadStayUntilEachIsRemoved) {
    BackReferenceRegistry registry;
    const BackReference twice = Reference(4, 7, 200);
    // More copies than one block holds, among other entries of the same target.
    for (int32_t i = 0; i < 1500; ++i) {
        registry.Append(twice);
        registry.Append(Reference(i, 7, 201));
    }
    // Nothing has been sorted yet, so the appended copies cannot be found.
    EXPECT_FALSE(registry.Remove(twice));
    registry.Sort();
    std::vector<BackReference> collected;
    registry.Collect(TObjectId(7, 1), collected);
    EXPECT_EQ(collected.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(collected.begin(), collected.end(),
                               [](const BackReference& a, const BackReference& b) {
                                   return BackReferenceRegistryKey(a) < BackReferenceRegistryKey(b);
                               }));
    // A kept-sorted addition of an entry that is there adds nothing.
    registry.Insert(twice);
    EXPECT_EQ(registry.Entries().size(), 3000u);
    for (int32_t i = 0; i < 1500; ++i)
        ASSERT_TRUE(registry.Remove(twice)) << i;
    // The 1500 copies went one per call, so one more call finds none, while the 1500 entries with
    // field 201 stay.
    EXPECT_FALSE(registry.Remove(twice));
    collected.clear();
    registry.Collect(TObjectId(7, 1), collected);
    EXPECT_EQ(collected.size(), 1500u);
    for (int32_t i = 0; i < 1500; ++i)
        ASSERT_TRUE(registry.Remove(Reference(i, 7, 201)));
    EXPECT_TRUE(registry.Entries().empty());
    collected.clear();
    registry.Collect(TObjectId(7, 1), collected);
    EXPECT_TRUE(collected.empty());
}
