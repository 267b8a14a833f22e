// The tree creator's child look-ups find what the runtime's dynamic casts find, on every
// context of trees with and without syntax errors (error nodes among the children).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/creator/OrvexTreeCreator.h"

namespace {

void CheckLookups(antlr4::ParserRuleContext* ctx, size_t ruleCount, size_t tokenTypeCount) {
    for (antlr4::tree::ParseTree* child : ctx->children) {
        const bool terminal = dynamic_cast<antlr4::tree::TerminalNode*>(child) != nullptr;
        ASSERT_EQ(IsTerminal(child), terminal);
        if (!terminal)
            CheckLookups(dynamic_cast<antlr4::ParserRuleContext*>(child), ruleCount, tokenTypeCount);
    }
    for (size_t rule = 0; rule < ruleCount; ++rule) {
        std::vector<antlr4::ParserRuleContext*> expected;
        for (antlr4::tree::ParseTree* child : ctx->children)
            if (auto* context = dynamic_cast<antlr4::ParserRuleContext*>(child))
                if (context->getRuleIndex() == rule) expected.push_back(context);
        EXPECT_EQ(RuleChildren<antlr4::ParserRuleContext>(ctx, rule), expected);
        EXPECT_EQ(RuleChild<antlr4::ParserRuleContext>(ctx, rule),
                  expected.empty() ? nullptr : expected.front());
    }
    for (size_t type = 1; type < tokenTypeCount; ++type)
        EXPECT_EQ(TokenChild(ctx, type), ctx->getToken(type, 0));
}

TEST(ChildLookup, MatchesTheRuntimeCasts) {
    const char* const sources[] = {
        "class A<T> : B { static int x = 1, y; string s = \"a${x}b\"; int F(int v) { int t = v * 2; "
        "if (t > 1) { x = t; } else if (t < 0) { x--; } return t + F(v - 1); } A() {} }",
        "enum E { P, Q } struct S { int a; } interface I { void G(); } extension int { int H() { return 1; } "
        "}",
        "class A { void F() { if (x { y = ; } int z = [1,, 2]; } ",
        "class A { int x int y; void F( { } }",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        antlr4::ANTLRInputStream input(source);
        OrvexLexer lexer(&input);
        lexer.removeErrorListeners();
        antlr4::CommonTokenStream tokens(&lexer);
        OrvexParser parser(&tokens);
        parser.removeErrorListeners();
        antlr4::ParserRuleContext* root = parser.compileUnit();
        CheckLookups(root, parser.getRuleNames().size(), parser.getVocabulary().getMaxTokenType() + 1);
    }
}

} // namespace
