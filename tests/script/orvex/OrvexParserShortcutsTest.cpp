// The in-place sync strategy and the cached parser simulator work exactly as the runtime's own
// on the Orvex grammar: the same trees and the same messages, for valid text and for text with
// syntax errors of several kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"

namespace {

// Collects each syntax error as "line:column message", so two runs can be compared for position
// and wording as well as for the number and order of their errors.
class StrategyMessages : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t line, size_t column,
                     const std::string& message, std::exception_ptr) override {
        messages.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    std::vector<std::string> messages;
};

// Holds copies only, because the tree nodes belong to the parser and go away with it when
// ParseWith returns.
struct StrategyResult {
    std::string tree;
    std::vector<std::string> messages;
};

// Each call builds its own lexer, token stream and parser, so nothing but the two switches differs
// between runs on the same text.
StrategyResult ParseWith(const std::string& text, bool inPlaceStrategy, bool cachedSimulator = false) {
    antlr4::ANTLRInputStream input(text);
    OrvexLexer lexer(&input);
    lexer.removeErrorListeners();
    antlr4::CommonTokenStream tokens(&lexer);
    OrvexParser parser(&tokens);
    if (cachedSimulator) CachedParserSimulator::Install(parser);
    // Set after Install, so that the mode lands on whichever simulator the parser will use. Both
    // runs of a comparison must predict in the same mode.
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::SLL);
    if (inPlaceStrategy) parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
    StrategyMessages listener;
    // Takes off the runtime's console listener, leaving the messages to the collecting one.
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
        // With both switches off, this is the runtime's own strategy and simulator, the reference
        // for the two comparisons below, which change one switch each.
        StrategyResult runtime = ParseWith(source, false);
        StrategyResult inPlace = ParseWith(source, true);
        EXPECT_EQ(inPlace.tree, runtime.tree);
        EXPECT_EQ(inPlace.messages, runtime.messages);
        StrategyResult simulated = ParseWith(source, false, true);
        EXPECT_EQ(simulated.tree, runtime.tree);
        EXPECT_EQ(simulated.messages, runtime.messages);
    }
    // The table holds errors: a strategy that never recovered would pass on valid text alone.
    EXPECT_FALSE(ParseWith(sources[1], true).messages.empty());
}

} // namespace
