// The Orvex error strategy and parser simulator work exactly as the runtime's own: the same
// trees and the same messages, for valid text and for text with syntax errors of several kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/orvex/OrvexErrorStrategy.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/OrvexParserSimulator.h"

namespace {

class StrategyMessages : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t line, size_t column,
                     const std::string& message, std::exception_ptr) override {
        messages.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    std::vector<std::string> messages;
};

struct StrategyResult {
    std::string tree;
    std::vector<std::string> messages;
};

StrategyResult ParseWith(const std::string& text, bool orvexStrategy, bool orvexSimulator = false) {
    antlr4::ANTLRInputStream input(text);
    OrvexLexer lexer(&input);
    lexer.removeErrorListeners();
    antlr4::CommonTokenStream tokens(&lexer);
    OrvexParser parser(&tokens);
    if (orvexSimulator) OrvexParserSimulator::Install(parser);
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::SLL);
    if (orvexStrategy) parser.setErrorHandler(std::make_shared<OrvexErrorStrategy>());
    StrategyMessages listener;
    parser.removeErrorListeners();
    parser.addErrorListener(&listener);
    antlr4::ParserRuleContext* root = parser.compileUnit();
    return StrategyResult{root->toStringTree(&parser), listener.messages};
}

TEST(OrvexParserShortcuts, ParseAsTheRuntimeDoes) {
    const char* const sources[] = {
        "class A { int x; int F(int v) { return x + v; } }",
        "class A { int x int y; }",
        "class A { void F() { if (x { y = 1; } } }",
        "class A { void F() { while (true) { x = ; } } }",
        "class A { void F() { for (int i = 0; i < 3 i++) {} } }",
        "class A { void F() { switch (x) { case 1: y = 2; case : } } }",
        "class A { int F( { } }",
        "class A { void F() { var s = \"a${b c}\"; } }",
        "class A { void F() { x = [1, 2,, 3]; } } }",
        "class { }",
        "enum E { A, B, }",
        "class A { void F() { a.b.(c); return } ",
        "interface I { void F() } class B : I { }",
        "@ # $ class A",
        "",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        StrategyResult runtime = ParseWith(source, false);
        StrategyResult orvex = ParseWith(source, true);
        EXPECT_EQ(orvex.tree, runtime.tree);
        EXPECT_EQ(orvex.messages, runtime.messages);
        StrategyResult simulated = ParseWith(source, false, true);
        EXPECT_EQ(simulated.tree, runtime.tree);
        EXPECT_EQ(simulated.messages, runtime.messages);
    }
    // The table holds errors: a strategy that never recovered would pass on valid text alone.
    EXPECT_FALSE(ParseWith(sources[1], true).messages.empty());
}

} // namespace
