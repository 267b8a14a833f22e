// The shared parser base enters and leaves rules as the runtime's parser does: every rule
// context of a valid script starts at its first token and stops at its last (the end-of-file
// token included), each sits under the context that invoked it, and parse listeners see every
// exit. Terminal nodes left by one parser serve the next ones, never one still alive.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/Utf8CharStream.h"
#include "tests/script/grammar/SampleLuaFiles.h"

namespace {

// The first and last token indexes of the terminals under the tree; -1 when none.
void TerminalRange(antlr4::tree::ParseTree* tree, long& first, long& last) {
    if (auto* terminal = dynamic_cast<antlr4::tree::TerminalNode*>(tree)) {
        const long index = static_cast<long>(terminal->getSymbol()->getTokenIndex());
        if (first < 0) first = index;
        last = index;
        return;
    }
    for (antlr4::tree::ParseTree* child : tree->children)
        TerminalRange(child, first, last);
}

// Rule contexts whose start, stop or parent is not what their subtree says.
void CollectWrongSpans(antlr4::tree::ParseTree* tree, std::vector<std::string>& wrong) {
    auto* context = dynamic_cast<antlr4::ParserRuleContext*>(tree);
    if (context == nullptr) return;
    long first = -1, last = -1;
    TerminalRange(context, first, last);
    if (first >= 0 && (static_cast<long>(context->getStart()->getTokenIndex()) != first ||
                       static_cast<long>(context->getStop()->getTokenIndex()) != last))
        wrong.push_back(context->getText());
    for (antlr4::tree::ParseTree* child : context->children) {
        if (dynamic_cast<antlr4::ParserRuleContext*>(child) != nullptr && child->parent != context)
            wrong.push_back("parent of " + child->getText());
        CollectWrongSpans(child, wrong);
    }
}

class ExitCount : public antlr4::tree::ParseTreeListener {
public:
    void visitTerminal(antlr4::tree::TerminalNode*) override {}
    void visitErrorNode(antlr4::tree::ErrorNode*) override {}
    void enterEveryRule(antlr4::ParserRuleContext*) override { entered++; }
    void exitEveryRule(antlr4::ParserRuleContext*) override { exited++; }
    int entered = 0;
    int exited = 0;
};

std::vector<std::string> WrongSpans(const std::string& text) {
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    lexer.removeErrorListeners();
    TTokenStream::TokenList tokens = LexAllTokens(lexer);
    TTokenStream stream(tokens, &lexer);
    LuaParser parser(&stream);
    parser.removeErrorListeners();
    std::vector<std::string> wrong;
    LuaParser::ChunkContext* chunk = parser.chunk();
    if (parser.getNumberOfSyntaxErrors() != 0) wrong.push_back("syntax error");
    CollectWrongSpans(chunk, wrong);
    return wrong;
}

TEST(CachedParser, RuleContextsSpanTheirTokens) {
    const char* const sources[] = {
        "local a <const>, b = 1, 2\nfor i = 1, 10 do t[i] = i ^ 2 end",
        "function a.b.c:m(x, ...) return x .. ... end",
        "local t = {1, x = 2; [3] = 4, f = function() end,}",
        "a.b:c(1)(2).d = -x ^ 2 == y | z or w",
        "::top:: goto top; do end while x do break end repeat until y",
        "",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        EXPECT_EQ(WrongSpans(source), std::vector<std::string>());
    }
    for (const std::string& file : SampleLuaFiles()) {
        SCOPED_TRACE(file);
        std::ifstream in(file, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        EXPECT_EQ(WrongSpans(read.str()), std::vector<std::string>());
    }
}

TEST(CachedParser, ListenersSeeEveryRuleExit) {
    Utf8CharStream input("local function f(x) return x + 1 end print(f(2))");
    LuaLexer lexer(&input);
    TTokenStream::TokenList tokens = LexAllTokens(lexer);
    TTokenStream stream(tokens, &lexer);
    LuaParser parser(&stream);
    ExitCount listener;
    parser.addParseListener(&listener);
    parser.chunk();
    EXPECT_GT(listener.entered, 10);
    EXPECT_EQ(listener.exited, listener.entered);
}

// A parse of one text, alive until it is dropped.
struct LuaParse {
    explicit LuaParse(const std::string& text)
        : input(text), lexer(&input), tokens((lexer.removeErrorListeners(), LexAllTokens(lexer))), stream(tokens, &lexer),
          parser(&stream) {
        parser.removeErrorListeners();
        chunk = parser.chunk();
    }
    Utf8CharStream input;
    LuaLexer lexer;
    TTokenStream::TokenList tokens;
    TTokenStream stream;
    LuaParser parser;
    LuaParser::ChunkContext* chunk = nullptr;
};

// Each terminal's token and parent, in order.
void TerminalsInto(antlr4::tree::ParseTree* tree, std::string& out) {
    for (antlr4::tree::ParseTree* child : tree->children) {
        if (auto* terminal = dynamic_cast<antlr4::tree::TerminalNode*>(child)) {
            out += terminal->getText() + (child->parent == tree ? " " : "!parent ");
            continue;
        }
        TerminalsInto(child, out);
    }
}
std::string Terminals(antlr4::tree::ParseTree* tree) {
    std::string out;
    TerminalsInto(tree, out);
    return out;
}

TEST(CachedParser, TerminalNodesServeLaterParsersOnly) {
    // Over 256 tokens each, so that every parse takes more than one slab of nodes.
    std::string first, second;
    for (int i = 0; i < 100; ++i) {
        first += "a" + std::to_string(i) + " = " + std::to_string(i) + " ";
        second += "print(b" + std::to_string(i) + ") ";
    }
    const LuaParse kept(first);
    const std::string keptTerminals = Terminals(kept.chunk);
    ASSERT_EQ(keptTerminals.substr(0, 13), "a0 = 0 a1 = 1");
    std::string expected;
    for (int round = 0; round < 3; ++round) {
        auto later = std::make_unique<LuaParse>(second);
        const std::string terminals = Terminals(later->chunk);
        if (round == 0) expected = terminals;
        EXPECT_EQ(terminals, expected);
        EXPECT_EQ(Terminals(kept.chunk), keptTerminals);
    }
    EXPECT_EQ(expected.substr(0, 18), "print ( b0 ) print");
    EXPECT_EQ(expected.find("!parent"), std::string::npos);
    EXPECT_EQ(keptTerminals.find("!parent"), std::string::npos);
}

} // namespace
