// The names handed from a lexing thread to an interning one: all of them interned, in the order
// they were added, whether the interning thread catches up with the lexer or waits for it. Run
// under ThreadSanitizer by tools/test-tsan.sh.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/NameFeed.h"

namespace {

// The table's count once its built-in names are in.
int32_t Count() {
    InternSymbol("nameFeedFirst");
    return SymbolTable::Global().Count();
}

TEST(NameFeed, InternsTheNamesInTheirOrderAsTheyAreAdded) {
    // Not a whole number of batches: the last names come with the end.
    for (const size_t count : {size_t(0), size_t(1), size_t(1500)}) {
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (size_t k = 0; k < count; ++k) texts.push_back("nameFeed" + std::to_string(count) + "_" + std::to_string(k));
        const int32_t before = Count();
        NameFeed feed(count);
        std::thread interning([&feed] { feed.InternAll(); });
        for (const std::string& text : texts) feed.Add(text);
        feed.Finish();
        interning.join();
        EXPECT_TRUE(feed.Complete());
        ASSERT_EQ(SymbolTable::Global().Count(), before + int32_t(count));
        for (size_t k = 0; k < count; ++k) EXPECT_EQ(InternSymbol(texts[k]), int16_t(before + int32_t(k))) << k;
    }
}

TEST(NameFeed, NamesPastItsRoomAreLeftOutAndSaidSo) {
    NameFeed feed(2);
    for (const char* text : {"nameFeedRoomA", "nameFeedRoomB", "nameFeedRoomC"}) feed.Add(text);
    feed.Finish();
    const int32_t before = Count();
    std::thread([&feed] { feed.InternAll(); }).join();
    EXPECT_FALSE(feed.Complete());
    EXPECT_EQ(SymbolTable::Global().Count(), before + 2);
}

} // namespace
