// The symbol table's ids, built-in names, pool chunks and id limit, and the growth of the
// integer-keyed node map; the kind-keyed map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/IntKeyedNodeMap.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolMap.h"
#include "script/orvex/compiler/SymbolTable.h"

TEST(SymbolTableTest, EmptyNameIsZeroWithoutRegisteringTheBuiltins) {
    SymbolTable table;
    // The built-in names are entered by the first non-empty Intern, not by the constructor. After
    // an empty name the count is therefore still 0, and id 1 has no text yet.
    EXPECT_EQ(table.Intern(""), 0);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_STREQ(table.Name(1), "");
}

TEST(SymbolTableTest, FirstRealNameFollowsTheBuiltins) {
    SymbolTable table;
    // The built-ins take ids 1 to 45, so the first new name gets 46.
    EXPECT_EQ(table.Intern("Foo"), 46);
    EXPECT_STREQ(table.Name(1), "object");
    EXPECT_STREQ(table.Name(45), "AudioSource");
    EXPECT_STREQ(table.Name(46), "Foo");
    EXPECT_EQ(table.Intern("object"), 1);
    // Code refers to built-ins through constants such as SymState, so the order in which the names
    // are registered must match those constants.
    EXPECT_EQ(table.Intern("__state"), SymState);
    EXPECT_EQ(table.Intern("Foo"), 46);
    EXPECT_EQ(table.Intern("foo"), 47); // case matters
}

TEST(SymbolTableTest, ObjectFirstIsTheBuiltinEntry) {
    SymbolTable table;
    EXPECT_EQ(table.Intern("object"), 1);
    // The built-ins are registered before the lookup, so "object" is found at id 1 and not added
    // again. The count of 46 includes id 0, the empty name.
    EXPECT_EQ(table.Count(), BuiltinSymbolCount);
}

TEST(SymbolTableTest, NamesOfUnnamedAndUnknownIdsAreEmpty) {
    SymbolTable table;
    table.Intern("Foo");
    // The low part of this id is 5, which alone means "string". The unnamed bit has to be tested
    // before the id is used as an index, or an unnamed symbol would borrow that name.
    EXPECT_STREQ(table.Name(static_cast<int16_t>(UnnamedSymbolBit | 5)), "");
    EXPECT_STREQ(table.Name(5), "string");
    // Foo has id 46, so 47 is one past the last entry.
    EXPECT_STREQ(table.Name(47), "");
}

TEST(SymbolTableTest, GlobalTableKeepsTheBuiltinIds) {
    EXPECT_EQ(InternSymbol(""), 0);
    EXPECT_EQ(InternSymbol("wstring"), SymWString);
    // This table is shared by the whole process and other tests add to it, so the id of a new name
    // can't be predicted; only the round trip is checked.
    EXPECT_STREQ(GetSymbolName(InternSymbol("SomeClassName")), "SomeClassName");
}

TEST(SymbolTableTest, NameOf4094CharactersStartsANewChunk) {
    SymbolTable table;
    table.Intern("abc"); // the built-ins and this fill the first chunk partly
    EXPECT_EQ(table.ChunkCount(), 1u);
    // With its terminator the name takes 4095 bytes. That is more than the first chunk has left,
    // and it leaves too little in the second for even a one-character name.
    std::string long1(4094, 'x');
    int16_t id = table.Intern(long1);
    EXPECT_EQ(table.ChunkCount(), 2u);
    EXPECT_EQ(table.Name(id), long1);
    // The chunk is full now: the next name needs another.
    table.Intern("y");
    EXPECT_EQ(table.ChunkCount(), 3u);
    EXPECT_STREQ(table.Name(table.Intern("y")), "y");
    EXPECT_STREQ(table.Name(1), "object");
}

TEST(SymbolTableTest, NamesLongerThanAChunkGetTheirOwn) {
    SymbolTable table;
    // The lengths start one character above the longest name of the previous test; 70000 also
    // exceeds what a 16-bit length could hold.
    std::string names[] = {std::string(4095, 'a'), std::string(10000, 'b'), std::string(70000, 'c')};
    int16_t ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = table.Intern(names[i]);
    int16_t small = table.Intern("small");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Name(ids[i]), names[i]);
        // Long names must be found again by their text, not stored a second time.
        EXPECT_EQ(table.Intern(names[i]), ids[i]);
    }
    EXPECT_STREQ(table.Name(small), "small");
}

TEST(SymbolTableTest, ExhaustedIdsAreReportedNotWrapped) {
    SymbolTable table;
    FILE* log = std::tmpfile();
    SetLogFile(log);
    int16_t last = 0;
    // Each name carries the id it should get: numbering starts at 46, so "n100" has id 100 and the
    // last name gets 32767, the largest int16_t. One more id would wrap to a negative number.
    for (int i = BuiltinSymbolCount; i < 32768; ++i)
        last = table.Intern("n" + std::to_string(i));
    EXPECT_EQ(last, 32767);
    // A full table answers 0, the same id as the empty name, so the log message is what tells the
    // two apart.
    EXPECT_EQ(table.Intern("oneTooMany"), 0);
    EXPECT_EQ(table.Intern("n100"), 100); // known names are still found
    EXPECT_EQ(table.Count(), 32768);
    // The logger must let go of the file before it is closed below.
    SetLogFile(nullptr);
    std::rewind(log);
    char buffer[512] = {};
    size_t n = std::fread(buffer, 1, sizeof(buffer) - 1, log);
    std::fclose(log);
    EXPECT_NE(std::string(buffer, n).find("symbol table is full"), std::string::npos);
}

// The editor lists the primitive classes in kind order.
TEST(KindMapTest, FindsTheKindsSetAndVisitsThemInKindOrder) {
    KindMap<int> map;
    map.Set(11, 1);
    map.Set(4, 2);
    // Setting kind 11 again replaces its value, so the visit sees 3 once, after kind 4, although
    // 11 was set first.
    map.Set(11, 3);
    EXPECT_EQ(map.Find(5), nullptr);
    ASSERT_NE(map.Find(11), nullptr);
    EXPECT_EQ(*map.Find(11), 3);
    std::vector<std::pair<int, int>> seen;
    map.ForEach([&](uint8_t kind, int value) { seen.emplace_back(kind, value); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 2}, {11, 3}}));
}

TEST(IntKeyedNodeMapTest, GrowthSequence) {
    const struct {
        int entries;
        size_t buckets;
    } cases[] = {{10, 31}, {16, 37}, {40, 83}, {100, 211}};
    // One stack node serves as the value of every entry, which works because the map keeps plain
    // pointers and doesn't own the nodes.
    IntNode node(0);
    for (const auto& c : cases) {
        IntKeyedNodeMap map;
        for (int i = 0; i < c.entries; ++i)
            map.Set(i * 7 - 50, &node);
        // The new size follows from the number of entries: 16 entries give 37, the first prime
        // above 32, and 40 give 83, the first above 80. Ten entries stay at 31.
        map.Grow();
        EXPECT_EQ(map.BucketCount(), c.buckets) << c.entries << " entries";
        EXPECT_EQ(map.Count(), static_cast<size_t>(c.entries));
    }
}

TEST(IntKeyedNodeMapTest, AnEmptyBucketTakesTheEntryWithoutGrowing) {
    IntKeyedNodeMap map;
    IntNode node(0);
    for (int i = 0; i < 31; ++i) // all in bucket 0 of 31
        map.Set(i * 31, &node);
    ASSERT_EQ(map.BucketCount(), 31u);
    map.Set(5, &node); // full, but bucket 5 is empty
    EXPECT_EQ(map.BucketCount(), 31u);
    map.Set(31 * 31, &node); // a new key in an occupied bucket grows the full map first
    // The map held 32 entries when it grew, and 67 is the first prime above 64. The new key is
    // entered afterwards, which makes 33.
    EXPECT_EQ(map.BucketCount(), 67u);
    EXPECT_EQ(map.Count(), 33u);
    EXPECT_EQ(map.Find(5), &node);
    EXPECT_EQ(map.Find(30 * 31), &node);
}

TEST(IntKeyedNodeMapTest, SetReplacesAndEntriesSurviveRehash) {
    IntKeyedNodeMap map;
    IntNode a(1), b(2);
    // Keys that share buckets exercise the overflow pool across several rehashes.
    for (int i = 0; i < 500; ++i)
        map.Set(i * 31, i % 2 ? &a : &b);
    // Key 62 was entered with i = 2 and so pointed to b; setting it again swaps the pointer and
    // leaves the count at 500.
    map.Set(62, &a);
    EXPECT_EQ(map.Count(), 500u);
    EXPECT_EQ(map.Find(62), &a);
    EXPECT_EQ(map.Find(31), &a);
    EXPECT_EQ(map.Find(0), &b);
    EXPECT_EQ(map.Find(1), nullptr);
    EXPECT_EQ(map.Find(-31), nullptr);
    map.Clear();
    EXPECT_EQ(map.Find(0), nullptr);
    // The map stays usable after Clear, and a negative key must still lead to a valid bucket
    // index.
    map.Set(-5, &a);
    EXPECT_EQ(map.Find(-5), &a);
}
