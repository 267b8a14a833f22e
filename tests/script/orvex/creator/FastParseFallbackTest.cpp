// Text with syntax errors goes past the fast parser to the generated one unchanged: the
// diagnostics of the entry points are those of the generated parser's own recovering parse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/grammar/ArenaTokenFactory.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/ParseArena.h"
#include "script/grammar/TTokenStream.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

// Gives the expected diagnostics by driving the generated lexer and parser directly, without
// ParseTolerant. Locals are destroyed in reverse order, so the arena and the token factory,
// declared first, outlive the tokens and the parser that come after them.
std::vector<Diagnostic> GeneratedParserDiagnostics(const std::string& text, bool bareStatements) {
    ParseArena arena;
    ArenaTokenFactory factory;
    Utf8CharStream input(text);
    OrvexLexer lexer(&input);
    lexer.setTokenFactory(&factory);
    // With its listeners removed, the lexer reports nothing, so whatever ends up in the list comes
    // from the parser.
    lexer.removeErrorListeners();
    const TTokenStream::TokenList list = LexAllTokens(lexer);
    TTokenStream tokens(list, &lexer);
    OrvexParser parser(&tokens);
    parser.removeErrorListeners();
    CachedParserSimulator::Install(parser);
    // Full-context prediction: the weaker SLL mode can report an error in text that LL accepts. It
    // is set after Install, on the simulator the parser holds by then.
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::LL);
    parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
    std::vector<Diagnostic> diagnostics;
    ErrorListener listener(text, &diagnostics);
    parser.addErrorListener(&listener);
    // The returned tree is dropped; the parse is run for what the listener appends to diagnostics.
    if (bareStatements)
        parser.blockEof();
    else
        parser.compileUnit();
    return diagnostics;
}

// Flattens each diagnostic to one string, so kind 0 on tokens 5 to 5 becomes "0 5-5 " and its
// text, and a failed comparison prints readably.
std::vector<std::string> Described(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> described;
    for (const Diagnostic& d : diagnostics)
        described.push_back(std::to_string(d.kind) + " " + std::to_string(d.firstToken) + "-" +
                            std::to_string(d.lastToken) + " " + d.text);
    return described;
}

TEST(FastParseFallback, SyntaxErrorsAreReportedAsByTheGeneratedParser) {
    const struct {
        const char* text;
        bool bareStatements;
    } cases[] = {
        {"class A { int x }", false},
        {"class A { void F() { x = ; } }", false},
        {"enum E { A, }", false},
        {"class A { void F() { if (x { y = 1; } } }", false},
        {"class A { void F() { a.b.(c); return } ", false},
        {"class A { int F( { } }", false},
        {"x = (1;", true},
        {"x = [a ? b : c]", true},
        {"for (int i = 0; i < 3 i++) { }", true},
        {"switch x { case 1: }", true},
        {"x = \"a${b +}\";", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Diagnostic> diagnostics;
        ParseTolerant(c.text, c.bareStatements, diagnostics);
        const std::vector<Diagnostic> expected = GeneratedParserDiagnostics(c.text, c.bareStatements);
        // Without this check, a case that parsed cleanly on both sides would pass by comparing two
        // empty lists.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(Described(diagnostics), Described(expected));
    }
}

} // namespace
