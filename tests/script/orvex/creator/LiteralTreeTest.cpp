// Integer, floating, character, string and regular-expression literals.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "tests/script/orvex/creator/CreatorTestSupport.h"

namespace {

// Values are kept modulo 2^32, or modulo 2^64 with an L suffix of either case, and read as signed:
// 2147483648 becomes INT32_MIN, 4294967296 becomes 0, and 18446744073709551617L, which is 2^64 +
// 1, becomes 1.
TEST(LiteralTree, IntegersWrapWithoutRangeCheck) {
    const struct {
        const char* source;
        NodeKind kind;
        int64_t value;
    } cases[] = {
        {"0xffffffff", NodeKind::IntNode, -1},          {"2147483648", NodeKind::IntNode, INT32_MIN},
        {"4294967296", NodeKind::IntNode, 0},           {"0x10L", NodeKind::Int64Node, 16},
        {"0xffL", NodeKind::Int64Node, 255},            {"0XFFl", NodeKind::Int64Node, 255},
        {"007", NodeKind::IntNode, 7},                  {"0Xff", NodeKind::IntNode, 255},
        {"18446744073709551617L", NodeKind::Int64Node, 1}, {"9223372036854775807L", NodeKind::Int64Node, INT64_MAX},
    };
    for (const auto& c : cases) {
        CompileResult result = ParseExpression(c.source);
        const INode* node = ExpressionNode(result);
        // The kind has to be settled before the casts below, because static_cast checks nothing at
        // run time.
        ASSERT_TRUE(node && node->nodeKind == c.kind) << c.source;
        int64_t value = c.kind == NodeKind::IntNode ? static_cast<const IntNode*>(node)->value
                                                    : static_cast<const Int64Node*>(node)->value;
        EXPECT_EQ(value, c.value) << c.source;
    }
    // The printed form carries no L suffix, so it does not tell an Int64Node from an IntNode.
    EXPECT_EQ(PrintExpression("9223372036854775807L"), "9223372036854775807");
}

// Oracles: glibc strtod in the "C" locale for the decimal forms, Python's float.fromhex for
// the hexadecimal ones (written here as exact hexadecimal constants).
struct FloatCase {
    const char* source;
    bool isDouble;
    // Held as double for both kinds; rows with isDouble false are narrowed to float when compared.
    double value;
};
// A trailing d selects double even after a hexadecimal exponent, where d could pass for a digit:
// 0x1.8p3d is 1.5 * 8 = 12. A value too large for double, 1e400d, becomes infinity and is not an
// error.
const FloatCase kFloats[] = {
    {"1.5", false, 1.5},
    {"1.5d", true, 1.5},
    {"0.1", false, static_cast<float>(0.1)},
    {"0.1d", true, 0.1},
    {"2.5e3", false, 2500.0},
    {"1e-3d", true, 0.001},
    {"0x1.8p3", false, 0x1.8p+3},    // float.fromhex('0x1.8p3') = 12.0
    {"0x1.8p3d", true, 0x1.8p+3},
    {"0x.8p1d", true, 0x1.0p+0},      // float.fromhex('0x.8p1') = 1.0
    {"0x1p-1074d", true, 0x0.0000000000001p-1022}, // the smallest subnormal
    {"1e400d", true, HUGE_VAL},
};

// Shared by the plain test and the locale test. A failing ASSERT here returns from this function
// alone, so the caller goes on and still restores its locale.
void ExpectFloats() {
    for (const auto& c : kFloats) {
        CompileResult result = ParseExpression(c.source);
        const INode* node = ExpressionNode(result);
        ASSERT_TRUE(node) << c.source;
        if (c.isDouble) {
            ASSERT_EQ(node->nodeKind, NodeKind::DoubleNode) << c.source;
            EXPECT_EQ(static_cast<const DoubleNode*>(node)->value, c.value) << c.source;
        } else {
            ASSERT_EQ(node->nodeKind, NodeKind::FloatNode) << c.source;
            // Both sides are compared as float: 0.1 rounded to float differs from the double 0.1.
            EXPECT_EQ(static_cast<const FloatNode*>(node)->value, static_cast<float>(c.value)) << c.source;
        }
    }
}

TEST(LiteralTree, FloatsMatchTheCLibrary) {
    ExpectFloats();
    // The decimal oracle itself, in the "C" locale.
    for (const auto& c : kFloats)
        if (c.source[1] != 'x') {
            // Only decimal forms get here, as hexadecimal ones have x as their second character.
            // The d suffix belongs to the script language and not to what strtod reads.
            std::string text = c.source;
            if (text.back() == 'd') text.pop_back();
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.isDouble ? c.value : std::strtod(text.c_str(), nullptr));
        }
    EXPECT_EQ(PrintExpression("1.0"), "1");
    EXPECT_EQ(PrintExpression("1.5d"), "1.5");
}

// A locale with a decimal comma, compiled for this test into a temporary folder.
TEST(LiteralTree, FloatsIgnoreADecimalCommaLocale) {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/qel-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string definition = std::string(folder) + "/comma.def";
    FILE* f = std::fopen(definition.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The comma becomes the decimal point and the full stop the thousands separator. Only
    // LC_NUMERIC is defined, which is why localedef gets -c below: it then writes its output
    // despite warnings about the other categories.
    std::fputs("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n", f);
    std::fclose(f);
    std::string command = "localedef -c -i " + definition + " -f UTF-8 " + folder + "/comma >/dev/null 2>&1";
    // A non-zero exit status is tolerated, since localedef can return one for warnings after
    // writing the locale. Whether setlocale accepts the result decides.
    int built = std::system(command.c_str());
    const char* savedPath = std::getenv("LOCPATH");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = savedPath ? savedPath : "";
    // glibc searches this folder for locales, so it must be set before setlocale asks for "comma".
    setenv("LOCPATH", folder, 1);
    // Also a copy: the next setlocale call may overwrite the string returned here.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = built != -1 && std::setlocale(LC_NUMERIC, "comma") != nullptr;
    if (switched) {
        // With a comma as decimal point, strtod stops at the full stop and returns 1.0. If it
        // returned 1.5, the checks that follow would prove nothing about locales.
        EXPECT_EQ(std::strtod("1.5", nullptr), 1.0); // the locale does bite
        ExpectFloats();
        std::setlocale(LC_NUMERIC, previous.c_str());
    }
    if (savedPath) setenv("LOCPATH", saved.c_str(), 1);
    else unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    // GTEST_SKIP returns from the test, so it has to come after the environment is restored and
    // the folder removed.
    if (!switched) GTEST_SKIP() << "localedef could not build a test locale";
}

// A backslash with digits is a decimal code, so '\65' is 65 and not octal 53. An unknown escape
// such as '\z' stands for the character itself. The raw bytes C3 A9 are decoded as UTF-8 into the
// single code point 0xE9.
TEST(LiteralTree, CharactersAndEscapes) {
    const struct {
        const char* source;
        uint32_t value;
    } cases[] = {{"'a'", 'a'}, {"'\\x41'", 0x41}, {"'\\65'", 65}, {"'\\n'", 10}, {"'\\''", '\''},
                 {"'\\z'", 'z'}, {"'\xC3\xA9'", 0xE9}};
    for (const auto& c : cases) {
        CompileResult result = ParseExpression(c.source);
        const INode* node = ExpressionNode(result);
        ASSERT_TRUE(node && node->nodeKind == NodeKind::CharNode) << c.source;
        EXPECT_EQ(static_cast<const CharNode*>(node)->value, c.value) << c.source;
    }
    EXPECT_EQ(PrintExpression("'a'"), "'a'");
}

// Returns null when the expression is no string literal. The node belongs to the result, which
// must outlive the pointer.
const StringNode* StringOf(const CompileResult& result) {
    const INode* node = ExpressionNode(result);
    return node && node->nodeKind == NodeKind::StringNode ? static_cast<const StringNode*>(node) : nullptr;
}

// In verbatim strings a backslash is plain text and a doubled quote gives one quote. In ordinary
// ones \x41 and \65 both give A, and $$ gives one dollar sign.
TEST(LiteralTree, StringEscapesAndVerbatimText) {
    const struct {
        const char* source;
        const char* text;
        bool wide;
    } cases[] = {
        {"\"\\x41\\65\"", "AA", false},
        {"\"\\u{263A}\"", "\xE2\x98\xBA", false},
        {"\"a\\tb\\\\\"", "a\tb\\", false},
        {"L\"wide\"", "wide", true},
        {"@\"C:\\path \"\"quoted\"\"\"", "C:\\path \"quoted\"", false},
        {"@L\"x\\n\"", "x\\n", true},
        {"\"cost $$5\"", "cost $5", false},
        {"\"\"", "", false},
    };
    for (const auto& c : cases) {
        CompileResult result = ParseExpression(c.source);
        const StringNode* s = StringOf(result);
        ASSERT_TRUE(s) << c.source;
        EXPECT_EQ(s->text, c.text) << c.source;
        EXPECT_EQ(s->isWide, c.wide ? 1 : 0) << c.source;
        // An escaped dollar opens no interpolation, so even "cost $$5" stays a single text without
        // parts.
        EXPECT_TRUE(s->parts.empty()) << c.source;
    }
}

// The text before the first interpolation is kept in text, and all that follows becomes parts in
// source order: x, "b", y, "$c". The formats list runs parallel to parts, with an empty entry
// where no format was given.
TEST(LiteralTree, InterpolationPartsAndFormats) {
    CompileResult result = ParseExpression("\"a${x|D3}b$y$$c\"");
    const StringNode* s = StringOf(result);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "a");
    ASSERT_EQ(s->parts.size(), 4u);
    ASSERT_EQ(s->formats.size(), 4u);
    EXPECT_EQ(s->parts[0]->Print(0), "x");
    EXPECT_EQ(s->formats[0], "D3");
    // Literal pieces between interpolations are StringNodes themselves, hence the cast.
    EXPECT_EQ(static_cast<const StringNode&>(*s->parts[1]).text, "b");
    EXPECT_EQ(s->parts[2]->nodeKind, NodeKind::VarNode);
    EXPECT_EQ(s->parts[2]->Print(0), "y");
    EXPECT_EQ(static_cast<const StringNode&>(*s->parts[3]).text, "$c");
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(s->formats[i], "") << i;
    // Printing normalises: $y comes out as ${y}, $$ as $, and the D3 format is not shown.
    EXPECT_EQ(s->Print(0), "\"a${x}b${y}$c\"");

    // Leading and adjacent interpolations leave no empty pieces; the head text stays empty.
    CompileResult adjacent = ParseExpression("\"${a}${b + 1}\"");
    s = StringOf(adjacent);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "");
    ASSERT_EQ(s->parts.size(), 2u);
    EXPECT_EQ(s->Print(0), "\"${a}${b.Add(1)}\"");

    // Interpolation works in verbatim strings too. After ${n} the source has three quotes: the
    // first two give one quote character and the third ends the string.
    CompileResult verbatim = ParseExpression("@\"\\d ${n}\"\"\"");
    s = StringOf(verbatim);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "\\d ");
    ASSERT_EQ(s->parts.size(), 2u);
    EXPECT_EQ(static_cast<const StringNode&>(*s->parts[1]).text, "\"");
}

// A slash inside brackets or after a backslash does not end the pattern. What follows the last
// slash of the literal becomes the second argument, empty when there are no flags, and the pattern
// keeps its backslashes.
TEST(LiteralTree, RegexSplitsAtItsLastSlash) {
    const struct {
        const char* source;
        const char* printed;
    } cases[] = {
        {"/a[/]b/i", "new Regex(\"a[/]b\", \"i\")"},
        {"/^a\\/b$/", "new Regex(\"^a\\/b$\", \"\")"},
        {"/x+/g.test(s)", "new Regex(\"x+\", \"g\").test(s)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintExpression(c.source), c.printed) << c.source;
}

TEST(LiteralTree, Keywords) {
    EXPECT_EQ(PrintExpression("true"), "true");
    EXPECT_EQ(PrintExpression("false"), "false");
    EXPECT_EQ(PrintExpression("null"), "null");
}

} // namespace
