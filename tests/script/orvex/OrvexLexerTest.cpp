// The Orvex lexer: keywords against names, operators, numbers, regular expressions against
// division, comments, and strings with interpolations and format parts; the hand-written lexer
// against the generated one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "OrvexTestSupport.h"
#include "bench/GeneratedUnits.h"
#include "platform/wxString.h"
#include "script/grammar/ArenaTokenFactory.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/ParseArena.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/OrvexFastLexer.h"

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

// ---- the hand-written lexer against the generated one ----

struct ReportCounter : antlr4::BaseErrorListener {
    size_t count = 0;
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t, size_t, const std::string&,
                     std::exception_ptr) override {
        ++count;
    }
};

std::string Describe(const antlr4::Token& token) {
    std::ostringstream out;
    out << "#" << token.getTokenIndex() << " " << TokenName(token.getType()) << " channel " << token.getChannel()
        << " bytes " << token.getStartIndex() << ".." << static_cast<ssize_t>(token.getStopIndex()) << " at "
        << token.getLine() << ":" << token.getCharPositionInLine() << " [" << token.getText() << "]"
        << (typeid(token) == typeid(ArenaToken) ? "" : " not from the arena");
    return out.str();
}

// Lexes text both ways, as the parse lexes (the UTF-8 stream, tokens from the parse arena, all
// of them), and checks that the hand-written lexer gives the generated lexer's list field by
// field, or gives up exactly where the generated lexer reports a character that no rule matches
// (or fails). Texts that are not UTF-8 never reach a lexer: the hand-written one gives up on
// them. Returns whether it gave up.
bool LexedBothWays(const std::string& text, const std::string& name) {
    ParseArena arena;
    ArenaTokenFactory factory;
    Utf8CharStream generatedInput(text);
    OrvexLexer generatedLexer(&generatedInput);
    generatedLexer.setTokenFactory(&factory);
    generatedLexer.removeErrorListeners();
    ReportCounter reports;
    generatedLexer.addErrorListener(&reports);
    TTokenStream::TokenList expected;
    bool failed = InvalidUtf8At(text) >= 0;
    try {
        expected = LexAllTokens(generatedLexer);
    } catch (const std::exception&) {
        failed = true;
    }

    Utf8CharStream input(text);
    OrvexLexer lexer(&input);
    std::vector<const antlr4::Token*> seen; // as each token was made
    TTokenStream::TokenList tokens;
    std::optional<TTokenStream::TokenList> fast;
    if (LexOrvexFast(input, lexer, tokens, [&](ArenaToken& token) { seen.push_back(&token); })) fast = std::move(tokens);
    if (!fast) {
        EXPECT_TRUE(failed || reports.count > 0) << name << ": gave up on a text the generated lexer lexes";
        return true;
    }
    EXPECT_FALSE(failed || reports.count > 0) << name << ": lexed a text the generated lexer reports";
    EXPECT_EQ(input.index(), 0u) << name;
    EXPECT_EQ(seen.size(), fast->size()) << name << ": tokens made and tokens seen";
    for (size_t i = 0; i < std::min(seen.size(), fast->size()); ++i)
        if (seen[i] != (*fast)[i].get()) {
            ADD_FAILURE() << name << ": token " << i << " was seen out of order";
            break;
        }
    for (size_t i = 0; i < std::max(expected.size(), fast->size()); ++i) {
        const std::string want = i < expected.size() ? Describe(*expected[i]) : "nothing";
        const std::string got = i < fast->size() ? Describe(*(*fast)[i]) : "nothing";
        if (want != got) {
            ADD_FAILURE() << name << ": token " << i << " is " << got << ", expected " << want;
            break;
        }
        if ((*fast)[i]->getTokenSource() != &lexer || (*fast)[i]->getInputStream() != &input) {
            ADD_FAILURE() << name << ": token " << i << " has another source";
            break;
        }
    }
    return false;
}

struct Snippet {
    std::string text;
    bool givesUp;
};

const Snippet snippets[] = {
    // Every operator, glued and apart, and the longest match among them.
    {"^ ~ % ; & | %= <<= >>= &= |= ^= << || && ?? ? ?. != == => <= >= < > / - -- + ++ * ! # += -= /= *= = : , . "
     "[ ] [] ( ) { } ... ..< ..> .. >> >>>= &&= ||| ?.? !== <<<= ---- +++=",
     false},
    {"a^=b~c%d;e&f|g%=h<<=i>>=j&=k|=l^=m<<n||o&&p??q?r?.s!=t==u=>v<=w>=x<y>z-A--B+C++D*E!F#G+=H-=I/=J*=K=L:M,N.O[P]"
     "Q[]R(S)T{U}V...W..<X..>Y",
     false},
    // Keywords against names.
    {"try catch is as break continue while repeat until if else for function null false true in return enum "
     "class struct interface override unowned weak virtual extension outlet do var new switch case default get "
     "set ref static yield sealed",
     false},
    {"tryx Try _try try_ i is2 L L1 Lx xL _ __ a1b2 sealedclass interfaces extensions",
     false},
    // Numbers of every form, and where they stop.
    {"0 007 123L 9l 0x1F 0X1fL 0x 0xg 0xL 0x1Fd 12ab 1d 1D 1.5D 1.5L 1e5L", false},
    {"1.5 1.5e3 1.5E-3d 2.5e+3d 1e5 1E5d 1e 1e+ 1e-x 1.e5 1..2 1...2 1..<2 1..>2 .5 5. 1.5.6 1.x 9.9e9.9", false},
    {"0x1.8p3 0x1p-3d 0x.8P+1 0x1.P2 0x1.p2d 0x.p1 0x1. 0x1.8 0x.8 0x1p 0x1p+ 0xAp9 0xa.bp-10d 0Xf.Fp1", false},
    // Characters.
    {"'a' '\\n' '\\'' ''' '\\\\' '\\x41' '\\u{1F600}' '\\101' '\\12' '\\1' '\\256' '\xC3\xA4' '\xE2\x82\xAC' '\n' "
     "'\\\n' '\\\r\n' '\"' '$' '\t'",
     false},
    // Escapes in strings, and the decimal escapes' longest match.
    {"\"\\a\\b\\f\\n\\r\\t\\v\\z\\\"\\'\\\\\\x41\\u{41}\\u{10FFFF}\\1\\12\\123\\256\\1234\\\n\\\r\nend\"", false},
    // Interpolations, simple names and nested strings.
    {"\"{a + \"{b}\"}\"", false},
    {"\"${a + \"${b}\"}\" \"$name $_x1 $$ $$a\" \"${\"${\"${x}\"}\"}\" \"${ {a} }\" \"${a}}\" \"${}\"", false},
    {"L\"w ${x}\" @L\"v\\d ${y}\" @\"a\"\"b\\\" \"${@\"q\"\"\"}\"", false},
    // Format strings.
    {"\"${x|0.00} ${y | x4}}} ${f(a|b)|n} ${x|} ${x||y} ${(a|b)} ${a|b|c} ${x|}}}\"", false},
    {"\"${ {a | } }\" | b \"${a | {b} }\" \"${a | b\"", false},
    // Comments and the shebang line.
    {"a /* x\n */ b // c\r\nd /**/ /*/ */ /***/ #!shebang\n#!\n//\n// a\rb", false},
    // Regular expressions against divisions.
    {"x = /a[/]b\\/c/gi; y = a / b / c; /=/; z = /\xC3\xA9/; return /a/m; (/[a\\]]+/) i++ /a/ x-- /b/ [1] /c/ /d/s",
     false},
    {"x = /2; y = a/b", false},
    {"x = /abc\n/ 2", false},
    // Text past ASCII in strings, comments and characters.
    {"\"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80\" // na\xC3\xAFve\n/* \xE2\x80\xA8 */ @\"\xC3\xBC\"", false},
    // Line ends, tabs and form feeds.
    {"a\r\nb\r\n\"x\r\ny\"\r\n\r\n", false},
    {"\tint\tx\t=\t1;\n\f\v", true},
    {"\tint\tx\t=\t1;\n\f", false},
    {std::string("\"a\0b\" @\"\0\"", 10), false},
    {"", false},
    {"  \n ", false},
    {"}", false},
    // Unfinished strings, comments, interpolations and regular expressions end with the text.
    {"\"abc", false},
    {"@\"abc", false},
    {"/* open", false},
    {"x = \"${a", false},
    {"\"${x|d", false},
    {"x = /abc", false},
    {"\"${x|d}", false},
    {"\"\\", true},
    {"'a", true},
    {"'", true},
    // Characters that no rule matches: the generated lexer reports them.
    {"a ` b", true},
    {"a @ b", true},
    {"a @L b", true},
    {"\"a $ b\"", true},
    {"\"\\q\"", true},
    {"\"\\x4\"", true},
    {"\"\\u{41\"", true},
    {"\"\\u{}\"", true},
    {"\"\\\r\"", true},
    {"'ab'", true},
    {"'\\q'", true},
    {"a \\ b", true},
    {"$x", true},
    {"x = /a\xE2\x80\xA8" "b/", true},
    {"int caf\xC3\xA9 = 1;", true},
    {std::string("a \0 b", 5), true},
    {"\x01", true},
    // Not UTF-8.
    {"\"\xFF\"", true},
    {"// \xED\xA0\x80", true},
    {"'\xC3'", true},
};

TEST(OrvexFastLexer, GivesTheGeneratedLexersTokensOrGivesUp) {
    for (const Snippet& snippet : snippets)
        EXPECT_EQ(LexedBothWays(snippet.text, snippet.text), snippet.givesUp) << snippet.text;
}

// The string literals of a C++ source (adjacent ones joined), for the Orvex snippets of the tests.
std::vector<std::string> StringLiterals(const std::string& cpp) {
    std::vector<std::string> literals;
    std::string current;
    bool open = false;
    auto close = [&] {
        if (open) literals.push_back(current);
        current.clear();
        open = false;
    };
    for (size_t i = 0; i < cpp.size();) {
        const char c = cpp[i];
        if (cpp.compare(i, 2, "//") == 0) {
            i = cpp.find('\n', i);
        } else if (cpp.compare(i, 2, "/*") == 0) {
            i = cpp.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (c == 'R' && i + 1 < cpp.size() && cpp[i + 1] == '"') {
            const size_t paren = cpp.find('(', i);
            const std::string end = ")" + cpp.substr(i + 2, paren - i - 2) + "\"";
            const size_t last = cpp.find(end, paren);
            current += cpp.substr(paren + 1, last - paren - 1);
            open = true;
            i = last + end.size();
        } else if (c == '"') {
            for (++i; i < cpp.size() && cpp[i] != '"'; ++i) {
                if (cpp[i] != '\\') {
                    current += cpp[i];
                    continue;
                }
                const char e = cpp[++i];
                const std::string simple = "\"\"''??\\\\a\ab\bf\fn\nr\rt\tv\v"; // escape, character
                const size_t found = simple.find(e);
                if (found != std::string::npos && found % 2 == 0) {
                    current += simple[found + 1];
                } else if (e == 'x') {
                    size_t digits = 0;
                    current += static_cast<char>(std::stoi(cpp.substr(i + 1, 2), &digits, 16));
                    i += digits;
                } else if (e >= '0' && e <= '7') {
                    size_t end = i;
                    while (end < i + 3 && cpp[end] >= '0' && cpp[end] <= '7') ++end;
                    current += static_cast<char>(std::stoi(cpp.substr(i, end - i), nullptr, 8));
                    i = end - 1;
                }
            }
            open = true;
            ++i;
        } else if (c == '\'') {
            for (++i; i < cpp.size() && cpp[i] != '\''; ++i)
                if (cpp[i] == '\\') ++i;
            ++i;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) close();
            ++i;
        }
    }
    close();
    return literals;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Lexes each text both ways; all but a few (those with characters that no rule matches) are
// lexed by the hand-written lexer.
void ExpectLexedBothWays(const std::map<std::string, std::string>& sources, size_t atLeast) {
    size_t lexed = 0;
    for (const auto& [text, name] : sources)
        lexed += !LexedBothWays(text, name);
    EXPECT_GE(sources.size(), atLeast);
    EXPECT_GT(lexed, sources.size() * 9 / 10);
}

std::filesystem::path TreeRoot() {
    return std::filesystem::path(QEL_TEST_DATA).parent_path().parent_path();
}

// Every Orvex source of the tree (the tests' fixtures, the demo game, the standard library), the
// grammar's cases, the tables above, and the start of the benchmarks' generated unit.
TEST(OrvexFastLexer, LexesTheTreesSourcesAsTheGeneratedLexer) {
    std::map<std::string, std::string> sources; // text, where it is
    for (const char* folder : {"tests/data/orvex", "games", "script/orvex/stdlib"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(TreeRoot() / folder))
            if (entry.path().extension() == ".oq") sources.emplace(FileText(entry.path()), entry.path().string());
    std::ifstream grammarCases(QEL_TEST_DATA "/orvex/grammar_cases.txt");
    for (std::string line; std::getline(grammarCases, line);)
        if (!line.empty() && line[0] != '#') sources.emplace(line.substr(line.find(' ', line.find(' ') + 1) + 1), line);
    for (const LexCase& c : typeCases)
        sources.emplace(c.source, c.source);
    for (const LexCase& c : textCases)
        sources.emplace(c.source, c.source);
    int lines = 0;
    const std::string unit = GeneratedOrvexUnit(lines);
    sources.emplace(unit.substr(0, unit.find("  static int F60(")), "the generated unit");
    ExpectLexedBothWays(sources, 250);
}

// The snippets in the Orvex tests' sources: their strings that hold a statement or a block.
TEST(OrvexFastLexer, LexesTheTestsSnippetsAsTheGeneratedLexer) {
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TreeRoot() / "tests/script/orvex"))
        if (entry.path().extension() == ".cpp")
            for (const std::string& literal : StringLiterals(FileText(entry.path())))
                if (literal.find_first_of(";{}") != std::string::npos)
                    sources.emplace(literal, entry.path().string() + ": " + literal.substr(0, 200));
    ExpectLexedBothWays(sources, 1000);
}

// Texts made of the pieces where the rules meet, at random (with a fixed seed).
TEST(OrvexFastLexer, LexesRandomTextsAsTheGeneratedLexer) {
    const char* const pieces[] = {"a",  "x1", "L",  "@",  "\"", "'",  "$",  "${", "{",   "}",  "|", "(",
                                  ")",  "/",  "*",  "\\", "\n", " ",  "0x", "1",  ".",   "e",  "p", "+",
                                  "[",  "]",  "=",  "<",  ">",  "#!", "\r", "\xC3\xA9", "d", "u{", "\t", "-",
                                  "if", "?",  "&",  "%",  "g",  "\"\""};
    std::mt19937 random(117);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), length(1, 24);
    size_t lexed = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text;
        for (size_t n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        lexed += !LexedBothWays(text, text);
    }
    EXPECT_GT(lexed, 150u);
}

} // namespace
