// The code pane's search: overlapping occurrences, marks kept in start order among the pane's
// own spans, an empty search keeping the old marks, and find next wrapping to the first.
#include <gtest/gtest.h>

#include "editor/blocks/view/BlockCodeSearch.h"

namespace {

TEST(BlockCodeSearch, OccurrencesOverlapAndAreCaseSensitive) {
    const struct {
        const char* text;
        const char* search;
        std::vector<uint64_t> starts;
    } cases[] = {
        {"aaaa", "aa", {0, 1, 2}},
        {"Abc abc ABC", "abc", {4}},
        {"abc", "", {}},
        {"", "a", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCodeOccurrences(c.text, c.search), c.starts) << c.text;
}

TEST(BlockCodeSearch, MarksReplaceTheOldOnesAndKeepTheSpansInOrder) {
    std::vector<HighlightSpan> spans{{0, 3, 0x112233}, {5, 8, 0x445566}, {9, 10, kBlockSearchMarkColor}};
    MarkCodeOccurrences(spans, "int x = 1; int y", "int");
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].color, 0x112233u); // the pane's own span first on an equal start
    EXPECT_EQ(spans[1].start, 0u);
    EXPECT_EQ(spans[1].color, kBlockSearchMarkColor);
    EXPECT_EQ(spans[2].start, 5u);
    EXPECT_EQ(spans[3].start, 11u);
    EXPECT_EQ(spans[3].end, 14u);
    // An empty search leaves the marks; removing takes only the search's.
    MarkCodeOccurrences(spans, "int x = 1; int y", "");
    EXPECT_EQ(spans.size(), 4u);
    RemoveCodeSearchMarks(spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[1].color, 0x445566u);
}

TEST(BlockCodeSearch, FindNextWrapsToTheFirstOccurrence) {
    const char* text = "go; go; go";
    EXPECT_EQ(FindNextCodeOccurrence(text, "go", 0), 4u);
    EXPECT_EQ(FindNextCodeOccurrence(text, "go", 4), 8u);
    EXPECT_EQ(FindNextCodeOccurrence(text, "go", 8), 0u);
    EXPECT_EQ(FindNextCodeOccurrence(text, "stop", 0), std::nullopt);
}

} // namespace
