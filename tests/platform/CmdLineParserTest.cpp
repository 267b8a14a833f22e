// Switches, options, parameters and key=value words of the start-up command line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/TCmdLineParser.h"

namespace {

const TCmdLineEntryDesc kDesc[] = {
    {CmdLineSwitch, "w", "window", "windowed mode", 0, 0},
    {CmdLineOption, "r", "resolution", "screen size", 0, 0},
    {CmdLineOption, "s", "savegame", "savegame number", 1, 0},
    {CmdLineParam, "file", nullptr, nullptr, 0, 0},
    {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
};

// A parser over the given words (the program name is added in front), with kDesc, parsed.
TCmdLineParser Parsed(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"qelplayer"};
    argv.insert(argv.end(), words);
    TCmdLineParser parser;
    parser.SetCmdLine(static_cast<int>(argv.size()), argv.data());
    parser.SetDesc(kDesc);
    parser.Parse();
    return parser;
}

} // namespace

TEST(CmdLineParserTest, SortsWordsIntoFoundParametersAndKeyValues) {
    TCmdLineParser p = Parsed({"w", "-w", "-r", "640x480", "--fast", "-AUTH_TYPE=mode"});
    wxString value = u"unchanged";
    EXPECT_TRUE(p.Found(u"w", &value));
    EXPECT_EQ(value, u"");
    EXPECT_TRUE(p.Found(u"r", &value));
    EXPECT_EQ(value, u"640x480");
    EXPECT_FALSE(p.Found(u"fast"));
    EXPECT_FALSE(p.Found(u"-fast"));
    EXPECT_EQ(p.GetParamCount(), 1);
    EXPECT_EQ(p.GetParam(), u"w");
    EXPECT_EQ(p.KeyValues, (std::map<std::string, std::string>{{"AUTH_TYPE", "mode"}}));
}

TEST(CmdLineParserTest, OptionValues) {
    // The value word is taken verbatim, even with a leading dash.
    TCmdLineParser dash = Parsed({"-r", "-w"});
    wxString value;
    EXPECT_TRUE(dash.Found(u"r", &value));
    EXPECT_EQ(value, u"-w");
    EXPECT_FALSE(dash.Found(u"w"));
    EXPECT_EQ(dash.GetParamCount(), 0);

    // An option as the last word has no value and is not found.
    EXPECT_FALSE(Parsed({"-r"}).Found(u"r"));

    // Given twice, both are recorded; queries answer with the first.
    TCmdLineParser twice = Parsed({"-s", "12abc", "-s", "7", "-r", "1.5e1"});
    int number = -1;
    EXPECT_TRUE(twice.Found(u"s", &number));
    EXPECT_EQ(number, 12);
    double real = 0;
    EXPECT_TRUE(twice.Found(u"r", &real));
    EXPECT_DOUBLE_EQ(real, 15.0);

    TCmdLineParser text = Parsed({"-s", "abc"});
    number = -1;
    EXPECT_TRUE(text.Found(u"s", &number));
    EXPECT_EQ(number, 0);
    number = 99;
    EXPECT_FALSE(text.Found(u"r", &number));
    EXPECT_EQ(number, 99);
}

TEST(CmdLineParserTest, UnusualWords) {
    struct Case {
        std::vector<const char*> words;
        std::vector<wxString> params;
        std::map<std::string, std::string> keyValues;
        bool switchFound;
        // Words that are no option of the table, and options with no value after them.
        std::vector<wxString> unknown, withoutValue;
    } cases[] = {
        {{"-", ""}, {u"-", u""}, {}, false, {}, {}},
        {{"--"}, {}, {}, false, {u"--"}, {}},                          // a name of one dash, unrecognised
        {{"-W", "-window"}, {}, {}, false, {u"-W", u"-window"}, {}}, // short names only, case-sensitive
        {{"-x=1", "-x=2", "-=v", "-k="}, {}, {{"x", "2"}, {"", "v"}, {"k", ""}}, false, {}, {}},
        {{"-r=5"}, {}, {{"r", "5"}}, false, {}, {}},        // not the option r
        {{"a", "-w", "b"}, {u"a", u"b"}, {}, true, {}, {}}, // parameter entries do not limit parameters
        {{"--fast", "-w", "-zz", "-r"}, {}, {}, true, {u"-zz"}, {u"-r"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"qelplayer"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        TCmdLineParser p(static_cast<int>(argv.size()), argv.data());
        p.SetDesc(kDesc);
        p.Parse();
        EXPECT_EQ(p.GetParamCount(), static_cast<int>(c.params.size())) << c.words.front();
        EXPECT_EQ(p.GetParam(), c.params.empty() ? wxString() : c.params.front()) << c.words.front();
        EXPECT_EQ(p.KeyValues, c.keyValues) << c.words.front();
        EXPECT_EQ(p.Found(u"w"), c.switchFound) << c.words.front();
        EXPECT_EQ(p.GetUnknownOptions(), c.unknown) << c.words.front();
        EXPECT_EQ(p.GetOptionsWithoutValue(), c.withoutValue) << c.words.front();
    }
}

TEST(CmdLineParserTest, OptionLastWithEqualsLandsInKeyValues) {
    const TCmdLineEntryDesc desc[] = {
        {CmdLineOption, "k=v", nullptr, nullptr, 0, 0},
        {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
    };
    const char* argv[] = {"qelplayer", "-k=v"};
    TCmdLineParser p(2, argv);
    p.SetDesc(desc);
    p.Parse();
    EXPECT_FALSE(p.Found(u"k=v"));
    EXPECT_EQ(p.KeyValues, (std::map<std::string, std::string>{{"k", "v"}}));
}

TEST(CmdLineParserTest, SetupEdgesAndReparse) {
    const char* argv[] = {"qelplayer", "-w", "file"};
    TCmdLineParser none;
    none.SetCmdLine(1, argv);
    none.SetDesc(kDesc);
    none.Parse();
    EXPECT_EQ(none.GetParamCount(), 0);
    EXPECT_FALSE(none.Found(u"w"));
    EXPECT_EQ(none.GetParam(), u"");

    const TCmdLineEntryDesc endFirst[] = {
        {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
        {CmdLineSwitch, "w", nullptr, nullptr, 0, 0},
    };
    TCmdLineParser empty(3, argv);
    empty.SetDesc(endFirst);
    empty.Parse();
    EXPECT_FALSE(empty.Found(u"w"));
    EXPECT_EQ(empty.GetParamCount(), 1);

    const TCmdLineEntryDesc kindThree[] = {
        {3, "w", nullptr, nullptr, 0, 0},
        {CmdLineSwitch, "w", nullptr, nullptr, 0, 0},
        {CmdLineEnd, nullptr, nullptr, nullptr, 0, 0},
    };
    TCmdLineParser skipped(3, argv);
    skipped.SetDesc(kindThree);
    skipped.Parse();
    EXPECT_TRUE(skipped.Found(u"w"));

    // A second parse starts over: same found entries and parameters, key values kept.
    TCmdLineParser again = Parsed({"-w", "file", "-a=b"});
    again.KeyValues["kept"] = "yes";
    EXPECT_EQ(again.Parse(), 0);
    EXPECT_TRUE(again.Found(u"w"));
    EXPECT_EQ(again.GetParamCount(), 1);
    EXPECT_EQ(again.KeyValues.size(), 2u);
    TCmdLineParser copy = again;
    EXPECT_TRUE(copy.Found(u"w"));
    EXPECT_EQ(copy.GetParam(), u"file");
}
