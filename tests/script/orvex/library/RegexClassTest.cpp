// Regular expressions of scripts: stateful matching and the walks over all matches (checked
// against pcre2test where both agree), the replacement syntax, splitting, refused options,
// compile failures, and zero-length matches that end every walk; on machine code and interpreted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "script/orvex/classes/oq_Regex.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// pcre2test's output lines for one pattern line and one subject line.
std::vector<std::string> Pcre2Test(const std::string& patternLine, const std::string& subject) {
    // mkstemp writes the unique name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char path[] = "/tmp/qel-regex-XXXXXX";
    const int fd = mkstemp(path);
    // This marker does not start with " 0: ", so Pcre2Matches reads it as no matches.
    if (fd < 0) return {"no file"};
    FILE* file = fdopen(fd, "w");
    // The pattern and subject travel in a file, which spares them quoting for the shell. pcre2test
    // drops the leading blanks of a subject line.
    std::fprintf(file, "%s\n    %s\n", patternLine.c_str(), subject.c_str());
    // Closing flushes the text before the other process opens the file, and closes fd too, since
    // fdopen handed it over to the stream.
    std::fclose(file);
    // With -q the version banner is left out, so the echoed pattern is the first line and callers
    // can index the output.
    FILE* out = popen(("pcre2test -q '" + std::string(path) + "'").c_str(), "r");
    std::vector<std::string> lines;
    char buffer[512];
    // fgets takes up to 511 bytes at a time, so a longer output line arrives as several entries.
    while (out && std::fgets(buffer, sizeof buffer, out)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    // pclose waits for pcre2test to end, so the file is removed only after it is done reading.
    if (out) pclose(out);
    std::remove(path);
    return lines;
}

// pcre2test's text with its "\\x{hh}" escapes of non-ASCII characters back in UTF-8.
std::string Unescaped(const std::string& line) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        const size_t close = line.find('}', i);
        // Anything but a complete escape is copied byte by byte, which also keeps an unclosed
        // "\\x{" as it stands.
        if (line.compare(i, 3, "\\x{") != 0 || close == std::string::npos) {
            text += line[i];
            continue;
        }
        const unsigned long code = std::stoul(line.substr(i + 3, close - i - 3), nullptr, 16);
        // Two bytes below 0x800: e9 gives C3 A9. The other branch makes the three-byte form for
        // 0x800 to 0xFFFF: 20ac gives E2 82 AC. The final continuation byte is shared by both.
        if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (code & 0x3F));
        // Jumps to the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return text;
}

// The whole matches pcre2test finds with /g.
std::vector<std::string> Pcre2Matches(const std::string& pattern, const std::string& subject) {
    std::vector<std::string> matches;
    // Slashes delimit the pattern, so it must not contain one. Lines starting " 1: " and up hold
    // capture groups and are skipped; the four characters cut off are the " 0: " prefix.
    for (const std::string& line : Pcre2Test("/" + pattern + "/g,utf", subject))
        if (line.rfind(" 0: ", 0) == 0) matches.push_back(Unescaped(line.substr(4)));
    return matches;
}

// Ties a script string's storage to a C++ scope, so a test that returns early still clears it.
// Str() copies, so its result outlives the object.
struct Text {
    ScriptString value{};
    explicit Text(const std::string& text = "") { value.Set(text); }
    ~Text() { value.Clear(); }
    std::string Str() const { return std::string(value.View()); }
};

// Owns one compiled regex and wraps the natives in standard types. get() is null when the options
// were refused or the pattern did not compile; the matching methods need a regex that is not null.
class Pattern {
public:
    explicit Pattern(const std::string& pattern, const std::string& options = "") {
        char error[RegexErrorSize];
        regex_ = RegexCompile(pattern, options, error);
        // Copies up to the terminator, so the text outlives the local buffer; it is expected to be
        // empty when options are refused.
        error_ = error;
    }
    ~Pattern() { ReleaseScriptObject(regex_); }
    oq_Regex* get() const { return regex_; }
    const std::string& error() const { return error_; }

    // The same Text has to stay alive and unchanged through the loop, because each RegexMatch
    // continues in it after the previous match.
    std::vector<std::string> Matches(const std::string& subject) {
        Text text(subject);
        std::vector<std::string> found;
        // The limit of 100 ends the walk if zero-length matches should fail to move on, so a
        // regression shows as a wrong list instead of a hang.
        while (RegexMatch(regex_, &text.value) && found.size() < 100)
            found.push_back(Group(0));
        return found;
    }
    std::string Group(int32_t index) {
        Text result;
        RegexGroupText(regex_, &result.value, index);
        return result.Str();
    }
    RangeValue GroupRange(int32_t index) {
        RangeValue range{};
        RegexGroup(regex_, &range, index);
        return range;
    }
    std::string Replace(const std::string& subject, const std::string& with) {
        Text text(subject), replace(with), result;
        RegexReplace(regex_, &result.value, &text.value, &replace.value);
        return result.Str();
    }
    std::vector<std::string> Split(const std::string& subject) {
        Text text(subject);
        // The caller owns the returned array, so it is released below, after the pieces have been
        // copied into standard strings; the views would otherwise point into released elements.
        void* array = RegexSplit(regex_, &text.value);
        std::vector<std::string> pieces;
        auto* elements = reinterpret_cast<ScriptString*>(static_cast<char*>(array) + 24);
        for (int64_t i = 0; i < ArrayCount(array); ++i)
            pieces.emplace_back(elements[i].View());
        ReleaseScriptObject(array);
        return pieces;
    }

private:
    oq_Regex* regex_ = nullptr;
    std::string error_;
};

class RegexMatching : public testing::Test {
protected:
    void SetUp() override { DemoLibrary::Game(); }
};

TEST_F(RegexMatching, SuccessiveMatchesAgreeWithPcre2test) {
    struct Case {
        const char* pattern;
        const char* subject;
    } cases[] = {{"\\d+", "a1b22c333"}, {",", "a,b,,c"}, {"(a)|(b)", "abba"},
                 {"[\\x{e9}\\x{fc}]", "d\xc3\xa9j\xc3\xa0 \xc3\xbc"}, {"\\w+@\\w+", "x@y, z@w!"}, {"q", "none"}};
    for (const Case& c : cases) {
        Pattern p(c.pattern);
        // Stops here on null, since Matches would pass it on to RegexMatch.
        ASSERT_NE(p.get(), nullptr) << c.pattern;
        EXPECT_EQ(p.Matches(c.subject), Pcre2Matches(c.pattern, c.subject)) << c.pattern;
    }
}

TEST_F(RegexMatching, ReplacementsExpandGroupsAsPcre2testWhereBothAgree) {
    Pattern date("(\\d+)-(\\d+)");
    EXPECT_EQ(date.Replace("2024-05", "$2/$1"), "05/2024");
    const std::vector<std::string> reference =
        Pcre2Test("/(\\d+)-(\\d+)/g,replace=$2/$1", "2024-05 and 1-2");
    // Makes sure the entry at index 2 exists before it is read.
    ASSERT_GE(reference.size(), 3u);
    // The output echoes the pattern and the subject first, so the replaced text is the third line.
    // Its prefix is the number of replacements, 2 for the two dates.
    EXPECT_EQ(" 2: " + date.Replace("2024-05 and 1-2", "$2/$1"), reference[2]);
    // A group number not below the group count is the whole match; other "$" stay.
    EXPECT_EQ(date.Replace("2024-05", "[$9]"), "[2024-05]");
    // No digit follows either "$", not even the one that ends the text, so both are copied
    // literally.
    EXPECT_EQ(date.Replace("1-2", "$x$"), "$x$");
    EXPECT_EQ(date.Replace("1-2 x", "plain"), "plain x");
    // A group that did not take part inserts nothing.
    Pattern either("(a)|(b)");
    EXPECT_EQ(either.Replace("ab", "<$1$2>"), "<a><b>");
}

TEST_F(RegexMatching, SplitGivesOneMorePieceThanMatches) {
    Pattern comma(",");
    // Three commas give four pieces; adjacent separators leave an empty one. With no match, as for
    // the empty subject, the whole subject is the single piece.
    EXPECT_EQ(comma.Split("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(comma.Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(comma.Split(",x,"), (std::vector<std::string>{"", "x", ""}));
}

TEST_F(RegexMatching, MatchingIsStatefulPerSubject) {
    Pattern digits("\\d");
    // Before any match: the empty whole match, ranges at -1.
    EXPECT_EQ(digits.Group(0), "");
    RangeValue before{};
    RegexBeforeMatch(digits.get(), &before);
    // An inclusive range from 0 to -1 holds no positions, so there is no text before a match that
    // has not happened.
    EXPECT_EQ(before.from, 0);
    EXPECT_EQ(before.to, -1);
    Text text("a1b2"), other("9");
    EXPECT_TRUE(RegexMatch(digits.get(), &text.value));
    EXPECT_EQ(digits.Group(0), "1");
    EXPECT_TRUE(RegexMatch(digits.get(), &text.value));
    EXPECT_EQ(digits.Group(0), "2");
    // Both ends are positions in the subject and the end is inclusive: "2" is at index 3 of
    // "a1b2", so a one-character match has equal ends.
    EXPECT_EQ(digits.GroupRange(0).from, 3);
    EXPECT_EQ(digits.GroupRange(0).to, 3);
    EXPECT_FALSE(RegexMatch(digits.get(), &text.value));
    // Asked twice on purpose: after the last match, further searches in the same text must not
    // start again from the front.
    EXPECT_FALSE(RegexMatch(digits.get(), &text.value));
    // A failed search keeps the last match; another text starts over.
    EXPECT_EQ(digits.Group(0), "2");
    EXPECT_TRUE(RegexMatch(digits.get(), &other.value));
    EXPECT_EQ(digits.Group(0), "9");
    // Groups outside the pattern's, negative ones too, are empty.
    for (int32_t index : {-1, -7, 1, 40}) {
        // The pattern has no capture groups, so 1 is already the first index past the whole match.
        EXPECT_EQ(digits.Group(index), "") << index;
        EXPECT_EQ(digits.GroupRange(index).from, -1) << index;
        EXPECT_EQ(digits.GroupRange(index).to, -1) << index;
    }
}

TEST_F(RegexMatching, OptionsAreCheckedAndCompileErrorsExplained) {
    Pattern accepted("abc", "gimsu");
    ASSERT_NE(accepted.get(), nullptr);
    // The letters select nothing: case still matters.
    EXPECT_TRUE(Pattern("abc", "gi").Matches("ABC").empty());
    Pattern refused("abc", "x");
    EXPECT_EQ(refused.get(), nullptr);
    // An empty error beside a null regex means refused options; a pattern that does not compile
    // leaves a message, as below.
    EXPECT_EQ(refused.error(), "");
    Pattern broken("a(b");
    EXPECT_EQ(broken.get(), nullptr);
    // The position is where the pattern ran out: "a(b" has three characters and the parenthesis is
    // still open.
    EXPECT_EQ(broken.error(), "regex compile fail at 3: missing closing parenthesis");
}

TEST_F(RegexMatching, ZeroLengthMatchesMoveOnByOneCharacter) {
    // Each walk ends; a multi-byte character is never cut.
    Pattern stars("x*");
    // The empty matches lie before "a" and before "b"; none is reported at the end of the subject,
    // which is why "-a-b" has no trailing dash.
    EXPECT_EQ(stars.Matches("ab").size(), 2u);
    EXPECT_EQ(stars.Replace("ab", "-"), "-a-b");
    // The second match lies two bytes in, after the whole first character. The first is at 0,
    // which gives the leading empty piece.
    EXPECT_EQ(stars.Split("\xc3\xa9\xc3\xa9"), (std::vector<std::string>{"", "\xc3\xa9", "\xc3\xa9"}));
    Pattern empty("");
    EXPECT_EQ(empty.Matches("abc").size(), 3u);
    Pattern ahead("(?=a)");
    EXPECT_EQ(ahead.Replace("banana", "^"), "b^an^an^a");
    // A subject that is no UTF-8 has no matches.
    EXPECT_TRUE(Pattern("a").Matches("a\xff").empty());
    EXPECT_EQ(Pattern("a").Matches("aa").size(), 2u);
    // A mix of empty and non-empty matches.
    Pattern digits("\\d*");
    // An empty match before "a", then "12" as one match, then an empty one before "b" make three
    // "#" in all.
    EXPECT_EQ(digits.Replace("a12b", "#"), "#a##b");
}

// A closure as generated code lays it out: its table's slot 1 is Call(closure, result, regex).
void SwapGroups(void*, ScriptString* result, oq_Regex* regex) {
    ScriptString first{}, second{};
    RegexGroupText(regex, &second, 2);
    RegexGroupText(regex, &first, 1);
    // Both groups are copied into result before they are cleared, since the views point into their
    // storage. For "a1" the result is "1a".
    result->Set(second.View());
    result->Append(first.View());
    first.Clear();
    second.Clear();
}

TEST_F(RegexMatching, MapPutsTheCallbacksTextInPlaceOfEachMatch) {
    // Slot 0 stays null because this test needs just the call in slot 1.
    void* const slots[2] = {nullptr, reinterpret_cast<void*>(&SwapGroups)};
    struct {
        void* const* table;
        uint64_t references;
    } closure{slots, 1};
    Pattern pairs("(\\w)(\\d)");
    Text text("a1 b2 c"), result;
    RegexMap(pairs.get(), &result.value, &text.value, &closure);
    // The blanks and the final "c", which has no digit after it, are copied through unchanged.
    EXPECT_EQ(result.Str(), "1a 2b c");
    Pattern none("x*");
    Text empty("\xc3\xa9z");
    RegexMap(none.get(), &result.value, &empty.value, &closure);
    // The pattern has no groups, so the callback returns empty text for each empty match and the
    // subject comes back whole. The earlier "1a 2b c" is gone, so the result is replaced, not
    // appended to.
    EXPECT_EQ(result.Str(), "\xc3\xa9z");
}

using ScriptRegex = DemoScriptTest;

TEST_P(ScriptRegex, ScriptsMatchReplaceAndSplit) {
    const int64_t live = LiveScriptObjects();
    // "$$" in a script literal stands for one "$", as a single one would start an interpolation.
    // The backslashes pass two layers of escaping, C++ and script, before the regex sees "\\d".
    EXPECT_EQ(Run("Regex r = new Regex(\"(\\\\d+)-(\\\\d+)\", \"g\"); return r.Replace(\"2024-05\", \"$$2/$$1\") == "
                  "\"05/2024\" ? 1 : 0;"),
              1);
    EXPECT_EQ(Run("Regex r = new Regex(\",\", \"\"); string[] p = r.Split(\"a,b,,c\");"
                  "return p.Len * 10 + (p[2] == \"\" && p[3] == \"c\" ? 1 : 0);"),
              41);
    // The loop ends on a failed match, which keeps the last one. "3" ends the text, so
    // AfterMatchText is empty and adds 0 to the 10.
    EXPECT_EQ(Run("Regex r = new Regex(\"\\\\d\", \"\"); string s = \"\"; while (r.Match(\"a1b2c3\")) { s = s + "
                  "r.GroupText(0); } return (s == \"123\" ? 10 : 0) + r.AfterMatchText().Len;"),
              10);
    EXPECT_EQ(Run("Regex r = new Regex(\"b\", \"\"); r.Match(\"abc\"); return r.BeforeMatchText() == \"a\" && "
                  "r.AfterMatchText() == \"c\" ? 1 : 0;"),
              1);
    // A refused option gives the script null and lets it go on, unlike a pattern that does not
    // compile, which fails the call in the next test.
    EXPECT_EQ(Run("Regex r = new Regex(\"a\", \"x\"); return r == null ? 1 : 0;"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(ScriptRegex, ACompileErrorAndANullRegexFailTheScript) {
    CapturedLog log(0);
    EXPECT_EQ(Run("Regex r = new Regex(\"a(b\", \"\"); return 1;"), 0);
    EXPECT_NE(log.Text().find("regex compile fail at 3: missing closing parenthesis"), std::string::npos)
        << log.Text();
    // The failed call returns 0, which differs from both values the script could return itself, so
    // the null regex cannot be mistaken for a failed match.
    EXPECT_EQ(Run("Regex r = new Regex(\"a\", \"x\"); return r.Match(\"a\") ? 1 : 2;"), 0);
    EXPECT_NE(log.Text().find("nullcheck"), std::string::npos) << log.Text();
}

// The callbacks of MatchAll and Map get the regex and read its current match.
TEST_P(ScriptRegex, CallbacksSeeEachMatch) {
    const int64_t live = LiveScriptObjects();
    // "a1" and "b2" append "1a" and "2b" through a callback without captures. The second callback
    // has a capture list and runs for three empty matches in "abc", one dot each.
    CompiledUnit unit("class T { static string seen = \"\";"
                      "  static int Run() { Regex r = new Regex(\"(\\\\w)(\\\\d)\", \"\");"
                      "    r.MatchAll(\"a1 b2 c\", (Regex m) { T.seen = T.seen + m.GroupText(2) + m.GroupText(1); });"
                      "    Regex any = new Regex(\"x*\", \"\"); int calls = 0;"
                      "    any.MatchAll(\"abc\", [calls] (Regex m) { T.seen = T.seen + \".\"; });"
                      "    return T.seen == \"1a2b...\" ? 1 : 0; } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptRegex, testing::Values(false, true), DemoScriptModeName);

} // namespace
