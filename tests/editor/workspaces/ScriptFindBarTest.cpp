// The find bar over real Lua text: overlapping and case-free counting against grep, the
// counter walked by F3 with wrapping, highlights kept by an empty query, and the stripping
// of the project search's prefixes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/workspaces/ScriptFindBar.h"

namespace {

// The tree's Lua corpus and the Lua files of the system, one large script.
std::string LargeLuaScript() {
    std::string script;
    for (const char* folder : {QEL_SOURCE_DIR "/tests/data/lua/lua-script-corpus", "/usr/share/lua"}) {
        // A folder that does not exist is skipped, because recursive_directory_iterator throws on
        // a missing path; without the system's Lua files the script is just the tree's corpus.
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            if (file.path().extension() != ".lua") continue;
            std::ifstream in(file.path(), std::ios::binary);
            script += (std::stringstream() << in.rdbuf()).str();
        }
    }
    return script;
}

// Counts matches by handing the text to grep in a temporary file: -o prints one line per match, -i
// ignores case, -F takes the word literally, -a reads the file as text, and wc -l counts the
// lines. The result is -1 when the pipe cannot be opened or yields no number. grep -o finds no
// overlapping matches, so the word must not be able to overlap itself; "aa" would give 1 in "aAa"
// where the bar gives 2.
int GrepCount(const std::string& text, const std::string& word) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("qel-find-" + std::to_string(getpid()));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before grep opens it.
    std::ofstream(path, std::ios::binary) << text;
    FILE* pipe = popen(("grep -o -i -a -F '" + word + "' " + path + " | wc -l").c_str(), "r");
    int count = -1;
    if (pipe) {
        if (fscanf(pipe, "%d", &count) != 1) count = -1;
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return count;
}

TEST(ScriptFindBar, CountsAgreeWithGrepOnALargeScript) {
    const std::string script = LargeLuaScript();
    // Guards the comparison: on an empty script both counts would be 0 and agree without testing
    // anything.
    ASSERT_GT(script.size(), 20000u);
    for (const std::string word : {"local", "FUNCTION", "End", "q"}) {
        SCOPED_TRACE(word);
        ScriptFindBar bar;
        std::vector<HighlightSpan> spans;
        bar.Recount(script, word, spans);
        EXPECT_EQ(bar.GetMatchCount(), GrepCount(script, word));
        ASSERT_EQ(spans.size(), size_t(bar.GetMatchCount()));
        for (const HighlightSpan& span : spans)
            EXPECT_EQ(span.end - span.start, word.size());
    }
}

TEST(ScriptFindBar, OverlappingMatchesCountAndKeepTheEditorsSpansInOrder) {
    ScriptFindBar bar;
    std::vector<HighlightSpan> spans = {{1, 2, 0x123456}, {5, 6, 0x654321}};
    // "aAa" holds "aa" at 0 and at 1. Merged by start, the spans become 0 (bar), 1 (editor), 1
    // (bar), 5 (editor): at an equal start the editor's span stays ahead.
    bar.Recount("aAa", "aa", spans);
    EXPECT_EQ(bar.GetMatchCount(), 2);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].start, 0u);
    EXPECT_EQ(spans[0].color, ScriptFindBar::kHighlightColour);
    EXPECT_EQ(spans[1].color, 0x123456u);
    EXPECT_EQ(spans[2].start, 1u);
    EXPECT_EQ(spans[2].color, ScriptFindBar::kHighlightColour);
    EXPECT_EQ(spans[3].start, 5u);

    // Clearing the box keeps highlights and counter; closing removes only the bar's own.
    bar.Recount("aAa", "", spans);
    EXPECT_EQ(spans.size(), 4u);
    EXPECT_EQ(bar.CounterText(), "1/2");
    bar.Close(spans);
    EXPECT_EQ(spans.size(), 2u);
    EXPECT_EQ(bar.CounterText(), "");
}

TEST(ScriptFindBar, F3WalksTheMatchesAndWrapsToTheFirst) {
    const std::string text = "x = Foo(); foo(); y = FOO";
    ScriptFindBar bar;
    std::vector<HighlightSpan> spans;
    bar.Recount(text, "foo", spans);
    uint64_t anchor = 0;
    std::vector<std::string> counters;
    std::vector<uint64_t> starts;
    for (int press = 0; press < 4; ++press) {
        // The previous match's start is the next anchor, and a match starting at the anchor is
        // passed over: 0 gives 4, 4 gives 11, 11 gives 22, and 22 wraps to 4.
        const auto selection = bar.FindNext(text, "foo", anchor);
        ASSERT_TRUE(selection);
        anchor = selection->first;
        starts.push_back(selection->first);
        EXPECT_EQ(selection->second - selection->first, 3u);
        counters.push_back(bar.CounterText());
    }
    EXPECT_EQ(counters, (std::vector<std::string>{"1/3", "2/3", "3/3", "1/3"}));
    EXPECT_EQ(starts, (std::vector<uint64_t>{4, 11, 22, 4}));
    EXPECT_FALSE(bar.FindNext(text, "bar", 0));
}

TEST(ScriptFindBar, NavigationTextLosesTheSearchPrefixes) {
    EXPECT_EQ(StripSearchPrefixes("ldef:OnEnter"), "OnEnter");
    EXPECT_EQ(StripSearchPrefixes("lref:Door.open"), "Door.open");
    // Two parts ending in a colon go here, not just the first.
    EXPECT_EQ(StripSearchPrefixes("lreldef:f:x"), "x");
    EXPECT_EQ(StripSearchPrefixes("plain"), "plain");
}

} // namespace
