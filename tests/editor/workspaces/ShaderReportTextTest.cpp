// The shader report as the report editors show it: the cut by length, comments, and colour
// tags (nested, unmatched, short) turned into runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "editor/workspaces/ShaderReportText.h"

// Declared outside the unnamed namespace, since a declaration inside it would have internal
// linkage and could not name a function defined in another translation unit.
void FuzzShaderReport(const uint8_t* data, size_t size);

namespace {

TEST(ShaderReportText, CutDropsTheFrameByLength) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    struct Case {
        size_t length;
        std::string shown;
    };
    // Below 29 characters the report stays whole. From 29 on the first 29 go, and if at least 5
    // are left, the last 5 go too: 33 leaves "DEFG" untouched, 34 leaves nothing, and 36 leaves 7,
    // of which "DE" remains.
    const Case cases[] = {
        {0, ""}, {28, letters.substr(0, 28)}, {29, ""}, {33, "DEFG"}, {34, ""}, {36, "DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string report = letters.substr(0, c.length);
        EXPECT_EQ(CutShaderReport(report), c.shown);
    }
}

TEST(ShaderReportText, TagsBecomeConsecutiveRuns) {
    struct Case {
        const char* name;
        std::string report;
        std::string text;
        std::vector<std::array<uint64_t, 3>> runs;
    };
    // Each run is start, exclusive end and colour, with offsets into the text without tags.
    // Colours come out with red in the low byte, so #ff8000 becomes 0x0080ff, and short hex fills
    // red first, so #ab becomes 0x0000ab. Untagged text gets no run, a surplus close is ignored,
    // and closing an inner tag resumes the outer colour in a new run.
    const Case cases[] = {
        {"plain", "mov r0, c0", "mov r0, c0", {}},
        {"one tag", "a<font color = \"#ff8000\">bc</font>d", "abcd", {{1, 3, 0x0080ff}}},
        {"nested",
         "<font color = \"#0000ff\">x<font color = \"#00ff00\">yy</font>z</font>",
         "xyyz",
         {{0, 1, 0xff0000}, {1, 3, 0x00ff00}, {3, 4, 0xff0000}}},
        {"unmatched close", "a</font>b<font color = \"#102030\">c", "abc", {{2, 3, 0x302010}}},
        {"short hex", "<font color = \"#ab\">x</font>", "x", {{0, 1, 0x0000ab}}},
        {"empty hex", "<font color = \"#\">x</font></font>y", "xy", {{0, 1, 0}}},
        {"open at the end", "<font color = \"#ffffff\">tail", "tail", {{0, 4, 0xffffff}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColouredReport coloured = ParseColouredReport(c.report);
        EXPECT_EQ(coloured.text, c.text);
        // Must stop the test on a mismatch, as the loop indexes the parsed runs by the expected
        // count.
        ASSERT_EQ(coloured.runs.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(coloured.runs[i].start, c.runs[i][0]) << i;
            EXPECT_EQ(coloured.runs[i].end, c.runs[i][1]) << i;
            EXPECT_EQ(coloured.runs[i].color, c.runs[i][2]) << i;
        }
    }
}

TEST(ShaderReportText, PreparedReportLosesFrameAndComments) {
    // As long as the start that CutShaderReport drops; the "</pre" at the end of the report is the
    // 5 characters it takes off the tail.
    const std::string frame(29, '*');
    const std::string report =
        frame + "<!-- header --><font color = \"#ff0000\">mul</font> r0<!-- a-b --> x<!--x-->" + "</pre";
    const ColouredReport shown = PrepareShaderReport(report);
    // A comment with a '-' in its body is no comment to the pattern and stays.
    EXPECT_EQ(shown.text, "mul r0<!-- a-b --> x");
    ASSERT_EQ(shown.runs.size(), 1u);
    EXPECT_EQ(shown.runs[0].color, 0x0000ffu);
    // Bytes that are not UTF-8 are shown without colouring rather than refused.
    EXPECT_EQ(PrepareShaderReport(frame + "\xff<font color = \"#ff0000\">a</font>12345").text,
              "\xff<font color = \"#ff0000\">a</font>");
}

TEST(ShaderReportText, FuzzStepKeepsRunsInsideTheText) {
    // The 29 x's fill the part that the cut drops, so the tags after them are still there when it
    // is done.
    for (const std::string& input : {std::string(40, '<'), std::string("</font></font><font color = \"#"),
                                    std::string(29, 'x') + "<font color = \"#1\"><font color = \"#\">"}) {
        // The test has no expectation of its own, so a broken run shows up only through what
        // FuzzShaderReport itself checks.
        FuzzShaderReport(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

} // namespace
