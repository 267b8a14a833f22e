// The parse arena: objects of its classes come from the thread's arena while one is in use and
// from the heap otherwise; either kind may be deleted at any time before its arena ends (the
// leak checker sees every heap block), and arenas nest.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "script/grammar/ParseArena.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

struct Item : ParseArenaObject {
    explicit Item(int64_t v) : value(v) {}
    int64_t value;
    char payload[40] = {};
};

struct Big : ParseArenaObject {
    char bytes[3 << 20];
};

bool Aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

TEST(ParseArena, ObjectsComeFromTheArenaInUse) {
    auto outside = std::make_unique<Item>(1);
    std::vector<std::unique_ptr<Item>> items;
    {
        ParseArena arena;
        // Far more than one chunk: each block follows the one before in its chunk.
        for (int64_t i = 0; i < 100000; ++i)
            items.push_back(std::make_unique<Item>(i));
        const auto step = reinterpret_cast<uintptr_t>(items[1].get()) - reinterpret_cast<uintptr_t>(items[0].get());
        EXPECT_EQ(step, 64u);
        auto big = std::make_unique<Big>();
        big->bytes[sizeof big->bytes - 1] = 1;
        EXPECT_TRUE(Aligned(big.get()));
        for (int64_t i = 0; i < 100000; i += 997) {
            EXPECT_EQ(items[i]->value, i);
            EXPECT_TRUE(Aligned(items[i].get()));
        }
        // Deleting early changes nothing; a heap object may go while an arena is in use.
        items.resize(10);
        outside.reset();
        items.clear();
    }
    // After the arena, objects come from the heap again.
    auto after = std::make_unique<Item>(2);
    EXPECT_EQ(after->value, 2);
}

TEST(ParseArena, ArenasNest) {
    ParseArena outer;
    auto first = std::make_unique<Item>(1);
    {
        ParseArena inner;
        auto nested = std::make_unique<Item>(2);
        EXPECT_EQ(nested->value, 2);
    }
    // The outer arena serves again: the next block follows the first one.
    auto second = std::make_unique<Item>(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second.get()) - reinterpret_cast<uintptr_t>(first.get()), 64u);
}

// What a rewind lets go is given out again in order, over as many chunks as it took; a block
// larger than a chunk gets a chunk of its own, which a later rewind lets go too. Under the
// address checker what was let go cannot be read until it is given out again.
TEST(ParseArena, ARewindGivesItsMemoryOutAgain) {
    ParseArena arena;
    auto* kept = new Item(1);
    const ParseArena::Mark mark = ParseArena::Position();
    std::vector<Item*> first;
    for (int64_t i = 0; i < 100000; ++i) first.push_back(new Item(i)); // some three chunks
    ParseArena::Rewind(mark);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(&first[0]->value));
    EXPECT_TRUE(__asan_address_is_poisoned(&first[99999]->value));
    EXPECT_FALSE(__asan_address_is_poisoned(&kept->value));
#endif
    for (int64_t i = 0; i < 100000; ++i) {
        Item* again = new Item(-i);
        ASSERT_EQ(again, first[i]) << i;
        EXPECT_EQ(again->value, -i);
    }
    EXPECT_EQ(kept->value, 1);

    ParseArena::Rewind(mark);
    auto* big = new Big;
    big->bytes[sizeof big->bytes - 1] = 1;
    EXPECT_TRUE(Aligned(big));
    ParseArena::Rewind(mark);
    EXPECT_EQ(new Big, big);
    EXPECT_EQ((new Item(2))->value, 2);

    ParseArena::Rewind(ParseArena::Mark{});
    EXPECT_EQ(new Item(3), kept);
}

} // namespace
