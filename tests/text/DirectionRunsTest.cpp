/*
 * Checks how a text is split into runs of one direction and in which order the runs come out. A
 * table pairs each text with its expected runs, and one more test covers a text with a zero unit
 * inside.
 */
#include <gtest/gtest.h>

#include "text/DirectionRuns.h"

namespace {

// Runs are listed in output order. Direction 1 is Arabic, 0 left to right, and -1 stands for text
// before any letter or digit has set a direction.
struct RunCase {
    const char16_t* text;
    std::vector<std::pair<std::u16string, int32_t>> runs;
};

// Arabic letters for the cases: alef, beh, teh.
const RunCase kCases[] = {
    {u"", {{u"", -1}}},
    {u"Hello world", {{u"Hello world", 0}}},
    {u" .,!", {{u" .,!", -1}}},
    {u"\u0627\u0628 123 \u062a", {{u"\u062a", 1}, {u" 123", 0}, {u"\u0627\u0628 ", 1}}},
    {u"\u0627\u0628Ab", {{u"\u0627\u0628", 1}, {u"Ab", 0}}},
    {u"word\nnext", {{u"word", 0}, {u"\n", 0}, {u"next", 0}}},
    {u"\nx", {{u"\n", -1}, {u"x", 0}}},
    {u" \r\n\nA", {{u" \r\n\n", -1}, {u"A", 0}}},
    // A Latin letter reverses the runs emitted since the digits, before the open Arabic run.
    {u"\u0627 1 \u0628 x", {{u"1 ", 0}, {u"\u0627 ", 1}, {u"\u0628 ", 1}, {u"x", 0}}},
};

TEST(DirectionRuns, SplitsAndReordersByTable) {
    for (const RunCase& c : kCases) {
        const wxString text(c.text);
        const std::vector<TDirectionRun> runs = SplitDirectionRuns(text);
        ASSERT_EQ(runs.size(), c.runs.size()) << wxString(c.text).ToUtf8();
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << wxString(c.text).ToUtf8() << " run " << i;
            EXPECT_EQ(runs[i].direction, c.runs[i].second) << wxString(c.text).ToUtf8() << " run " << i;
        }
    }
}

TEST(DirectionRuns, StopsAtUnitZero) {
    // The length 4 is given so that the string really holds the zero and the letter after it;
    // without it the constructor would stop at the zero itself.
    const std::vector<TDirectionRun> runs = SplitDirectionRuns(wxString(u"ab\0\u0627", 4));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, u"ab");
}

} // namespace
