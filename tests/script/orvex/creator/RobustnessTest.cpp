// The entry points never throw and never crash: syntax errors, incomplete trees from error
// recovery, malformed UTF-8 and every prefix of the test sources.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/orvex/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Source {
    std::string text;
    bool bareStatements;
};

// The sources of the grammar fixture, each parsed as a unit or as statements by its entry rule.
std::vector<Source> GrammarSnippets() {
    std::vector<Source> snippets;
    std::istringstream lines(ReadFixture("grammar_cases.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        size_t mark = line.find(' ', line.find(' ') + 1);
        if (mark == std::string::npos) continue;
        std::string entry = line.substr(0, line.find(' '));
        snippets.push_back(Source{line.substr(mark + 1), entry != "compileUnit"});
    }
    return snippets;
}

void ParseEveryPrefix(const Source& source, size_t step) {
    for (size_t length = 0; length <= source.text.size(); length += step) {
        std::vector<Diagnostic> diagnostics;
        CompileResult result = ParseTolerant(source.text.substr(0, length), source.bareStatements, diagnostics);
        if (result.block) result.block->Print(0);
        for (const auto& cls : result.classes)
            if (cls) cls->Print(0);
    }
}

TEST(Robustness, SyntaxErrorsGiveAnEmptyResultAndDiagnostics) {
    CheckContext context;
    CompileResult result = ParseSource("class A { void f() { x = ; } }", context);
    EXPECT_TRUE(result.classes.empty());
    ASSERT_FALSE(context.diagnostics.empty());
    EXPECT_EQ(context.diagnostics[0].kind, 0);
    ASSERT_TRUE(result.tokens);
    int32_t index = context.diagnostics[0].firstToken;
    ASSERT_GE(index, 0);
    EXPECT_EQ(result.tokens->at(static_cast<size_t>(index)).text, ";");

    // An unknown character is skipped by the lexer and is no syntax error.
    CheckContext other;
    EXPECT_EQ(ParseSource("class A { int `x; }", other).classes.size(), 1u);
    EXPECT_TRUE(other.diagnostics.empty());
}

TEST(Robustness, MalformedUtf8IsReported) {
    // The text and the byte of its first bad sequence, also after runs of ASCII longer than a
    // word and valid sequences between them.
    const std::pair<std::string, int> cases[] = {{"class A { \xFF }", 10},         {"x = \"\xC3\";", 5},
                                                 {"\xED\xA0\x80", 0},             {"\xF4\x90\x80\x80", 0},
                                                 {"\xC0\xAF", 0},                  {"0123456789abcdefg\x80", 17},
                                                 {"abcdefgh\xC3\xA9ijklmnop\xFF", 18}, {"abcdefgh\xE2\x82", 8}};
    for (const auto& [text, at] : cases) {
        CheckContext context;
        CompileResult result = ParseSource(text, context);
        EXPECT_TRUE(result.classes.empty());
        ASSERT_EQ(context.diagnostics.size(), 1u);
        EXPECT_EQ(context.diagnostics[0].text, "invalid UTF-8 at byte " + std::to_string(at));
        std::vector<Diagnostic> diagnostics;
        ParseTolerant(text, true, diagnostics);
        EXPECT_EQ(diagnostics.size(), 1u);
    }
}

TEST(Robustness, IncompleteTreesStillGiveATree) {
    std::vector<Diagnostic> diagnostics;
    CompileResult result = ParseTolerant("class A { void f() { if { } g(; } int", false, diagnostics);
    EXPECT_FALSE(diagnostics.empty());
    ASSERT_EQ(result.classes.size(), 1u);
    ASSERT_TRUE(result.classes[0]);
    EXPECT_FALSE(result.classes[0]->Print(0).empty());
}

// Every prefix of every source, through the tolerant path that builds trees from whatever the
// parser recovered.
TEST(Robustness, EveryPrefixOfTheGrammarSnippets) {
    for (const auto& source : GrammarSnippets()) ParseEveryPrefix(source, 1);
}

// The long sample: every prefix of each of its lines, alone as a unit and as statements, and
// the whole text cut at every line end (every byte would take the parser's error recovery
// tens of seconds under the sanitizers; the fuzzer covers the rest).
TEST(Robustness, EveryPrefixOfTheSampleLines) {
    std::string sample = ReadFixture("sample.oq");
    ASSERT_GT(sample.size(), 1000u);
    std::istringstream lines(sample);
    for (std::string line; std::getline(lines, line);) {
        ParseEveryPrefix(Source{line, false}, 1);
        ParseEveryPrefix(Source{line, true}, 1);
    }
    for (size_t end = sample.find('\n'); end != std::string::npos; end = sample.find('\n', end + 1)) {
        std::vector<Diagnostic> diagnostics;
        CompileResult result = ParseTolerant(sample.substr(0, end), false, diagnostics);
        for (const auto& cls : result.classes)
            if (cls) cls->Print(0);
    }
}

} // namespace

namespace {

// Deep nesting would overflow the stack of the parser or of any pass after it: refused.
TEST(Robustness, DeepNestingIsRefused) {
    const struct {
        const char* open;
        const char* inner;
        const char* close;
        const char* join;
    } shapes[] = {{"(", "1", ")", ""}, {"- ", "1", "", ""}, {"", "a", "", " + "}, {"", "a", "", "."},
                  {"x => ", "1", "", ""}, {"c ? ", "1", " : 2", ""}};
    for (const auto& shape : shapes) {
        for (int depth : {20, 2500}) {
            std::string value;
            if (*shape.join) {
                value = shape.inner;
                for (int i = 0; i < depth; ++i) value += std::string(shape.join) + shape.inner;
            } else {
                for (int i = 0; i < depth; ++i) value += shape.open;
                value += shape.inner;
                for (int i = 0; i < depth; ++i) value += shape.close;
            }
            std::vector<Diagnostic> diagnostics;
            CompileResult result = ParseTolerant("x = " + value + ";", true, diagnostics);
            bool refused = !diagnostics.empty() && diagnostics.back().text == "nesting too deep";
            EXPECT_EQ(refused, depth > 2000) << shape.open << shape.inner << shape.join << " " << depth;
            EXPECT_EQ(result.block != nullptr, depth < 2000);
        }
    }
}

// At every level the parser's work grows with the levels open around it, so deep text cost the
// square of its size: 16 KB of "if" without blocks, which error recovery leaves open, took 24 s,
// the corpus's 10,000 brackets 12 s. Such text is refused before it gets that deep, while nests
// of a hundred levels still parse.
TEST(Robustness, DeepInputsAreRefusedBeforeTheirParseGetsSlow) {
    std::string ifs;
    while (ifs.size() < 16384)
        ifs += "if (x) ";
    const std::string brackets = ReadFixture("json-corpus/deep.json");
    ASSERT_EQ(brackets.size(), 10000u);
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {ifs + "x = 1;", true},
        {brackets, true},
        {"x = " + std::string(129, '[') + std::string(129, ']') + ";", true},
        {"x = " + std::string(100, '[') + "1" + std::string(100, ']') + ";", false},
        {"if (x) {" +
             [] {
                 std::string nest;
                 for (int i = 0; i < 100; ++i)
                     nest += "if (x) { ";
                 return nest + std::string(100, '}');
             }() +
             "}",
         false},
    };
    for (const auto& c : cases) {
        std::vector<Diagnostic> diagnostics;
        const CompileResult result = ParseTolerant(c.text, true, diagnostics);
        const bool refused = !diagnostics.empty() && diagnostics.back().text == "nesting too deep";
        EXPECT_EQ(refused, c.refused) << c.text.substr(0, 40);
        EXPECT_EQ(result.block != nullptr, !c.refused) << c.text.substr(0, 40);
    }
}

} // namespace
