// The Orvex lexer: keywords against names, operators, numbers, regular expressions against
// division, comments, and strings with interpolations and format parts.
#include <gtest/gtest.h>

#include <string>

#include "OrvexTestSupport.h"

namespace {

struct LexCase {
    const char* source;
    const char* expected;
};

// Tokens as their symbolic names; hidden-channel tokens in parentheses. With texts, each name is
// followed by its text in brackets.
std::string Lex(const std::string& source, bool withText, size_t* lexErrors = nullptr) {
    struct CountingListener : antlr4::BaseErrorListener {
        size_t count = 0;
        void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t, size_t, const std::string&,
                         std::exception_ptr) override {
            ++count;
        }
    } errors;
    antlr4::ANTLRInputStream input(source);
    OrvexLexer lexer(&input);
    lexer.removeErrorListeners();
    lexer.addErrorListener(&errors);
    std::string out;
    for (const auto& token : lexer.getAllTokens()) {
        std::string item = TokenName(token->getType());
        if (withText) item += "[" + token->getText() + "]";
        if (token->getChannel() != antlr4::Token::DEFAULT_CHANNEL) item = "(" + item + ")";
        out += (out.empty() ? "" : " ") + item;
    }
    if (lexErrors) *lexErrors = errors.count;
    return out;
}

const LexCase typeCases[] = {
    // Keywords win over names only for the exact word; reserved words are keywords too.
    {"classes class in", "NAME TCLASS T55"},
    {"try catch repeat until function", "T40 T41 T45 T46 T51"},
    {"yield sealed static ref get set default", "TYIELD TSEALED TSTATIC TREF TGET TSET TDEFAULT"},
    // There is no shift-right token; '[]' is one token only without a blank.
    {">>", "T21 T21"},
    {">>= <<= <<", "TASR TASL T7"},
    {"[] [ ]", "TARR T38 T39"},
    {"..", "T37 T37"},
    {"a?.b ?? c ? d", "NAME TQIndex NAME T13 NAME T14 NAME"},
    {"%= &= |= ^= += -= *= /=", "TAM TABA TABO TAP T30 T31 T33 T32"},
    {"=> == = != <= >=", "T17 T16 T34 T15 T18 T19"},
    // Ranges and member access on numbers.
    {"1..<5", "INT TRANGEL INT"},
    {"1...5 1..>5", "INT TRANGE INT INT TRANGER INT"},
    {"1.x", "INT T37 NAME"},
    {".5", "T37 INT"},
    // Number forms.
    {"0x1F", "HEX"},
    {"0x1FL 10l", "HEX INT"},
    {"1.5d 1e5 1E-5 2.5e+3d", "FLOAT FLOAT FLOAT FLOAT"},
    {"1.5D", "FLOAT NAME"},
    {"0x1.8p3 0x1p3 0x.8p-1 0x1P+3d", "HEX_FLOAT HEX_FLOAT HEX_FLOAT HEX_FLOAT"},
    {"0x1.8", "HEX T37 INT"},
    // A regular expression may start where an operand may, not after one.
    {"x = /ab/g", "NAME T34 REGEX"},
    {"a /ab/g", "NAME T22 NAME T22 NAME"},
    {"a[0] / 2 / 3", "NAME T38 INT T39 REGEX INT"},
    {"f(/a/)", "NAME EXP_OPEN REGEX EXP_CLOSE"},
    {"/ab/", "REGEX"},
    {"x /= 2", "NAME T32 INT"},
    {"i++ /a/", "NAME T26 T22 NAME T22"},
    {"true /a/", "T54 T22 NAME T22"},
    {"return /a/", "T56 REGEX"},
    {"/[/]x/", "REGEX"},
    // Divisions and regular expressions alternating in one text, each seen again later.
    {"a / 2; x = /2/; b / 2; y = /2/g; c / 2",
     "NAME T22 INT T3 NAME T34 REGEX T3 NAME T22 INT T3 NAME T34 REGEX T3 NAME T22 INT"},
    {"/a\\/b/", "REGEX"},
    // Comments and the shebang line go to the hidden channel.
    {"a // note\nb", "NAME (LINE_COMMENT) NAME"},
    {"a /* x\n y */ b", "NAME (COMMENT) NAME"},
    {"#!x\n#y", "(SHEBANG) T29 NAME"},
    {"/* open", "T22 T27 NAME"},
    {"x /* c */ /a/", "NAME (COMMENT) T22 NAME T22"},
    // Strings: a start token, content tokens and the closing quote.
    {"\"\"", "INTERPOLATED_REGULAR_STRING_START DOUBLE_QUOTE_INSIDE"},
    {"\"\"\"\"", "INTERPOLATED_REGULAR_STRING_START DOUBLE_QUOTE_INSIDE INTERPOLATED_REGULAR_STRING_START "
                 "DOUBLE_QUOTE_INSIDE"},
    {"@\"a\"\"b\"", "INTERPOLATED_VERBATIM_STRING_START VERBATIM_INSIDE_STRING VERBATIM_DOUBLE_QUOTE_INSIDE "
                    "VERBATIM_INSIDE_STRING DOUBLE_QUOTE_INSIDE"},
    {"L\"a\" @L\"b\"", "INTERPOLATED_REGULAR_WSTRING_START REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE "
                       "INTERPOLATED_VERBATIM_WSTRING_START VERBATIM_INSIDE_STRING DOUBLE_QUOTE_INSIDE"},
    {"\"a\nb\"", "INTERPOLATED_REGULAR_STRING_START REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE"},
    {"\"\\n\\x41\\u{41}\\101\\\\\"",
     "INTERPOLATED_REGULAR_STRING_START REGULAR_CHAR_INSIDE REGULAR_CHAR_INSIDE REGULAR_CHAR_INSIDE "
     "REGULAR_CHAR_INSIDE REGULAR_CHAR_INSIDE DOUBLE_QUOTE_INSIDE"},
    {"@\"a\\b\"", "INTERPOLATED_VERBATIM_STRING_START VERBATIM_INSIDE_STRING DOUBLE_QUOTE_INSIDE"},
    {"\"$name $$ {x}\"", "INTERPOLATED_REGULAR_STRING_START SIMPLE_NAME REGULAR_STRING_INSIDE DOUBLE_DOLLAR "
                         "REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE"},
    // Interpolations: braces on the hidden channel, the code inside lexed as code.
    {"\"${a + {b}}\"",
     "INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) NAME T25 BLOCK_OPEN NAME BLOCK_CLOSE "
     "(BLOCK_CLOSE) DOUBLE_QUOTE_INSIDE"},
    {"\"${\"${x}\"}\"",
     "INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) INTERPOLATED_REGULAR_STRING_START "
     "(OPEN_BRACE_INSIDE) NAME (BLOCK_CLOSE) DOUBLE_QUOTE_INSIDE (BLOCK_CLOSE) DOUBLE_QUOTE_INSIDE"},
    {"\"${x} / 2 /\"",
     "INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) NAME (BLOCK_CLOSE) REGULAR_STRING_INSIDE "
     "DOUBLE_QUOTE_INSIDE"},
    // Outside a string a bar never switches to a format part.
    {"a | b }", "NAME T5 NAME BLOCK_CLOSE"},
    // A nested regular string leaves the outer verbatim string verbatim again.
    {"@\"${\"q\"}\\\"",
     "INTERPOLATED_VERBATIM_STRING_START (OPEN_BRACE_INSIDE) INTERPOLATED_REGULAR_STRING_START "
     "REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE (BLOCK_CLOSE) VERBATIM_INSIDE_STRING "
     "DOUBLE_QUOTE_INSIDE"},
    // One-character literals.
    {"'a' '\\n' '''", "ONECHAR_STRING ONECHAR_STRING ONECHAR_STRING"},
    {"'\n'", "ONECHAR_STRING"},
};

const LexCase textCases[] = {
    {"/ab/gi", "REGEX[/ab/g] NAME[i]"},
    {"x = a[0] /2/ 3", "NAME[x] T34[=] NAME[a] T38[[] INT[0] T39[]] REGEX[/2/] INT[3]"},
    {"[/x/]", "T38[[] REGEX[/x/] T39[]]"},
    // The format switch: a '}' before any '|' or ')' makes the rest a format part.
    {"\"${a | b}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[a] T5[|] FORMAT_STRING[ b] "
     "(CLOSE_BRACE_INSIDE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${(a | b)}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) EXP_OPEN[(] NAME[a] T5[|] NAME[b] "
     "EXP_CLOSE[)] (BLOCK_CLOSE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${a || b}\"", "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[a] T11[||] NAME[b] "
                      "(BLOCK_CLOSE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${x|}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[x] T5[|] (CLOSE_BRACE_INSIDE[}]) "
     "DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${x|0.0}}}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[x] T5[|] FORMAT_STRING[0.0] "
     "FORMAT_STRING[}}] (CLOSE_BRACE_INSIDE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${a | b | c}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[a] T5[|] NAME[b] T5[|] "
     "FORMAT_STRING[ c] (CLOSE_BRACE_INSIDE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    {"\"${f(a|b)|x2}\"",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[f] EXP_OPEN[(] NAME[a] T5[|] "
     "NAME[b] EXP_CLOSE[)] T5[|] FORMAT_STRING[x2] (CLOSE_BRACE_INSIDE[}]) DOUBLE_QUOTE_INSIDE[\"]"},
    // After the format part the string goes on, and so does the code after the string.
    {"\"${x|d} t\" | y",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[x] T5[|] FORMAT_STRING[d] "
     "(CLOSE_BRACE_INSIDE[}]) REGULAR_STRING_INSIDE[ t] DOUBLE_QUOTE_INSIDE[\"] T5[|] NAME[y]"},
    // A '/' after the format part's closing brace is not a regular expression.
    {"\"${x|d}\" /a/",
     "INTERPOLATED_REGULAR_STRING_START[\"] (OPEN_BRACE_INSIDE[${]) NAME[x] T5[|] FORMAT_STRING[d] "
     "(CLOSE_BRACE_INSIDE[}]) DOUBLE_QUOTE_INSIDE[\"] REGEX[/a/]"},
    {"'''", "ONECHAR_STRING[''']"},
};

TEST(OrvexLexer, TokenTypes) {
    for (const LexCase& c : typeCases)
        EXPECT_EQ(Lex(c.source, false), c.expected) << "source: " << c.source;
}

TEST(OrvexLexer, TokenTexts) {
    for (const LexCase& c : textCases)
        EXPECT_EQ(Lex(c.source, true), c.expected) << "source: " << c.source;
}

// Characters that no rule matches are reported and skipped; lexing goes on after them.
TEST(OrvexLexer, UnmatchedCharactersAreSkipped) {
    const LexCase cases[] = {
        {"a \v b", "NAME NAME"},
        {"a @ b", "NAME NAME"},
        {"a ` b", "NAME NAME"},
        {"\"a $ b\"",
         "INTERPOLATED_REGULAR_STRING_START REGULAR_STRING_INSIDE REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE"},
        {"\"a \\q\"", "INTERPOLATED_REGULAR_STRING_START REGULAR_STRING_INSIDE DOUBLE_QUOTE_INSIDE"},
    };
    for (const LexCase& c : cases) {
        size_t errors = 0;
        EXPECT_EQ(Lex(c.source, false, &errors), c.expected) << "source: " << c.source;
        EXPECT_EQ(errors, 1u) << "source: " << c.source;
    }
}

// Unfinished strings and interpolations simply end with the text, whatever the mode.
TEST(OrvexLexer, UnfinishedInputEndsCleanly) {
    EXPECT_EQ(Lex("x = \"${a|b", false),
              "NAME T34 INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) NAME T5 NAME");
    EXPECT_EQ(Lex("\"${a", false), "INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) NAME");
    EXPECT_EQ(Lex("@\"abc", false), "INTERPOLATED_VERBATIM_STRING_START VERBATIM_INSIDE_STRING");
    EXPECT_EQ(
        Lex("\"${x|d}", false),
        "INTERPOLATED_REGULAR_STRING_START (OPEN_BRACE_INSIDE) NAME T5 FORMAT_STRING (CLOSE_BRACE_INSIDE)");
}

// Source text is decoded from UTF-8: a name is ASCII, text in strings may be anything.
TEST(OrvexLexer, Utf8TextInStrings) {
    EXPECT_EQ(Lex("\"\xC3\xA4\xE2\x82\xAC\"", true),
              "INTERPOLATED_REGULAR_STRING_START[\"] REGULAR_STRING_INSIDE[\xC3\xA4\xE2\x82\xAC] "
              "DOUBLE_QUOTE_INSIDE[\"]");
}

TEST(OrvexLexer, VocabularyAndTables) {
    antlr4::ANTLRInputStream input("");
    OrvexLexer lexer(&input);
    EXPECT_EQ(lexer.getGrammarFileName(), "OrvexLexer.g4");
    EXPECT_EQ(lexer.getRuleNames().size(), 129u);
    EXPECT_EQ(lexer.getRuleNames()[6], "T5");
    EXPECT_EQ(lexer.getRuleNames()[127], "CLOSE_BRACE_INSIDE");
    EXPECT_EQ(lexer.getModeNames(),
              (std::vector<std::string>{"DEFAULT_MODE", "INTERPOLATION_STRING", "INTERPOLATION_FORMAT"}));
    EXPECT_EQ(lexer.getChannelNames(), (std::vector<std::string>{"DEFAULT_TOKEN_CHANNEL", "HIDDEN"}));
    const antlr4::dfa::Vocabulary& vocabulary = lexer.getVocabulary();
    EXPECT_EQ(vocabulary.getMaxTokenType(), 117u);
    EXPECT_EQ(vocabulary.getLiteralName(OrvexLexer::T0), "'^'");
    EXPECT_EQ(vocabulary.getLiteralName(OrvexLexer::T40), "'try'");
    EXPECT_EQ(vocabulary.getLiteralName(OrvexLexer::DOUBLE_DOLLAR), "'$$'");
    EXPECT_EQ(vocabulary.getLiteralName(OrvexLexer::DOUBLE_CURLY_CLOSE_INSIDE), "'}}'");
    EXPECT_EQ(vocabulary.getLiteralName(OrvexLexer::SIMPLE_NAME), "");
    EXPECT_EQ(lexer.getTokenNames()[0], "<INVALID>");
    EXPECT_EQ(lexer.getTokenNames()[OrvexLexer::NAME], "NAME");
    // The base lexer's table of operand-ending types is written as numbers.
    static_assert(OrvexLexer::T24 == 29 && OrvexLexer::T26 == 31 && OrvexLexer::T52 == 58 &&
                  OrvexLexer::T54 == 60 && OrvexLexer::EXP_CLOSE == 91 && OrvexLexer::BLOCK_CLOSE == 92 &&
                  OrvexLexer::NAME == 93 && OrvexLexer::HEX_FLOAT == 97 &&
                  OrvexLexer::CLOSE_BRACE_INSIDE == 115);
}

} // namespace
