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

// Checks one context against plain loops over its children, after first descending into each child
// context. Both counts are passed down unchanged and are exclusive upper bounds.
void CheckLookups(antlr4::ParserRuleContext* ctx, size_t ruleCount, size_t tokenTypeCount) {
    for (antlr4::tree::ParseTree* child : ctx->children) {
        // In the runtime an error node is also a terminal node, so the cast is true for both, and
        // IsTerminal has to agree on trees with syntax errors too.
        const bool terminal = dynamic_cast<antlr4::tree::TerminalNode*>(child) != nullptr;
        // A failed ASSERT leaves only the current call; the callers up the tree carry on with
        // their other children.
        ASSERT_EQ(IsTerminal(child), terminal);
        if (!terminal)
            CheckLookups(dynamic_cast<antlr4::ParserRuleContext*>(child), ruleCount, tokenTypeCount);
    }
    // Every rule of the grammar is tried on every context, so most look-ups should find nothing.
    // That covers the empty list and the null result as well as the hits.
    for (size_t rule = 0; rule < ruleCount; ++rule) {
        std::vector<antlr4::ParserRuleContext*> expected;
        for (antlr4::tree::ParseTree* child : ctx->children)
            if (auto* context = dynamic_cast<antlr4::ParserRuleContext*>(child))
                if (context->getRuleIndex() == rule) expected.push_back(context);
        // Comparing vectors of pointers demands the same nodes in the same order as among the
        // children, not just equal numbers.
        EXPECT_EQ(RuleChildren<antlr4::ParserRuleContext>(ctx, rule), expected);
        // With several matches the first one counts, and without a match the result is null.
        EXPECT_EQ(RuleChild<antlr4::ParserRuleContext>(ctx, rule),
                  expected.empty() ? nullptr : expected.front());
    }
    // Token types start at 1 in the runtime, so 0 is left out. getToken with index 0 gives the
    // first token of that type, or null if there is none.
    for (size_t type = 1; type < tokenTypeCount; ++type)
        EXPECT_EQ(TokenChild(ctx, type), ctx->getToken(type, 0));
}

// The generated accessors the tree creator no longer calls give what their replacements give.
void CheckAccessors(antlr4::tree::ParseTree* tree) {
    using P = OrvexParser;
    // Terminals fail this cast and end the recursion, since they have no children of their own to
    // look at.
    auto* ctx = dynamic_cast<antlr4::ParserRuleContext*>(tree);
    if (ctx == nullptr) return;
    for (antlr4::tree::ParseTree* child : ctx->children)
        CheckAccessors(child);
    // A generated accessor returns a vector where the rule may occur several times and a single
    // pointer where it may occur once. RuleChildren and RuleChild have to be chosen to match, here
    // the vector form for all five.
    if (auto* c = dynamic_cast<P::ClassDefContext*>(ctx)) {
        EXPECT_EQ(RuleChildren<P::VariableContext>(c, P::RuleVariable), c->variable());
        EXPECT_EQ(RuleChildren<P::TplfunctionContext>(c, P::RuleTplfunction), c->tplfunction());
        EXPECT_EQ(RuleChildren<P::FunctionContext>(c, P::RuleFunction), c->function());
        EXPECT_EQ(RuleChildren<P::ClassfieldContext>(c, P::RuleClassfield), c->classfield());
        EXPECT_EQ(RuleChildren<P::ConstructorContext>(c, P::RuleConstructor), c->constructor());
    }
    // Both forms meet here: the inner declarations are lists, while the type is a single child
    // that may be null.
    if (auto* c = dynamic_cast<P::VariableContext*>(ctx)) {
        EXPECT_EQ(RuleChildren<P::Variableinner_varContext>(c, P::RuleVariableinner_var),
                  c->variableinner_var());
        EXPECT_EQ(RuleChildren<P::Variableinner_typeContext>(c, P::RuleVariableinner_type),
                  c->variableinner_type());
        EXPECT_EQ(RuleChild<P::TypeContext>(c, P::RuleType), c->type());
    }
    if (auto* c = dynamic_cast<P::Variableinner_varContext*>(ctx)) {
        EXPECT_EQ(TokenChild(c, P::NAME), c->NAME());
        EXPECT_EQ(RuleChild<P::ExpContext>(c, P::RuleExp), c->exp());
    }
    // The open bracket, argument list and expression depend on how the variable was written. For
    // "Foo g;" with no arguments, both sides must agree on null.
    if (auto* c = dynamic_cast<P::Variableinner_typeContext*>(ctx)) {
        EXPECT_EQ(TokenChild(c, P::NAME), c->NAME());
        EXPECT_EQ(TokenChild(c, P::EXP_OPEN), c->EXP_OPEN());
        EXPECT_EQ(RuleChild<P::ExplistContext>(c, P::RuleExplist), c->explist());
        EXPECT_EQ(RuleChild<P::ExpContext>(c, P::RuleExp), c->exp());
    }
    // After a syntax error a function can lack its body, parameter list or type. The generated
    // accessors then give null, and the replacements have to do so too, which is what the broken
    // sources exercise.
    if (auto* c = dynamic_cast<P::FunctionContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::BlockContext>(c, P::RuleBlock), c->block());
        EXPECT_EQ(RuleChild<P::ParamlistContext>(c, P::RuleParamlist), c->paramlist());
        EXPECT_EQ(RuleChild<P::TypeContext>(c, P::RuleType), c->type());
    }
    if (auto* c = dynamic_cast<P::TplfunctionContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::BlockContext>(c, P::RuleBlock), c->block());
        EXPECT_EQ(RuleChild<P::ParamlistContext>(c, P::RuleParamlist), c->paramlist());
        EXPECT_EQ(RuleChild<P::TypeContext>(c, P::RuleType), c->type());
    }
    if (auto* c = dynamic_cast<P::BlockContext*>(ctx)) {
        EXPECT_EQ(RuleChildren<P::StatContext>(c, P::RuleStat), c->stat());
    }
    // The children asked for here depend on the form of the statement, such as "n++;", "m += 2;"
    // or "G();", so on a given node some of them are absent.
    if (auto* c = dynamic_cast<P::OuterfunctioncallContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::FunctioncallOrIndexContext>(c, P::RuleFunctioncallOrIndex),
                  c->functioncallOrIndex());
        EXPECT_EQ(RuleChild<P::OperatorUnaryPostStatContext>(c, P::RuleOperatorUnaryPostStat),
                  c->operatorUnaryPostStat());
        EXPECT_EQ(RuleChild<P::AssigntokenContext>(c, P::RuleAssigntoken), c->assigntoken());
        EXPECT_EQ(RuleChild<P::ExpContext>(c, P::RuleExp), c->exp());
    }
    // The list is empty for an if without else-if branches; the fifth source has one if with two
    // of them, which checks the order.
    if (auto* c = dynamic_cast<P::IfContext*>(ctx)) {
        EXPECT_EQ(RuleChildren<P::ElseifContext>(c, P::RuleElseif), c->elseif());
    }
    if (auto* c = dynamic_cast<P::ReturnContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::ExpContext>(c, P::RuleExp), c->exp());
    }
    if (auto* c = dynamic_cast<P::FexpContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::ExpContext>(c, P::RuleExp), c->exp());
    }
    if (auto* c = dynamic_cast<P::FvarContext*>(ctx)) {
        EXPECT_EQ(TokenChild(c, P::NAME), c->NAME());
    }
    if (auto* c = dynamic_cast<P::EIntContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::T_intContext>(c, P::RuleT_int), c->t_int());
    }
    if (auto* c = dynamic_cast<P::EFuncCallContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::FunctioncallOrIndexContext>(c, P::RuleFunctioncallOrIndex),
                  c->functioncallOrIndex());
    }
    if (auto* c = dynamic_cast<P::EInterpolatedStringContext*>(ctx)) {
        EXPECT_EQ(RuleChild<P::Interpolated_regular_stringContext>(c, P::RuleInterpolated_regular_string),
                  c->interpolated_regular_string());
    }
    // The start token is looked up by its type, while the parts form a list in source order, as in
    // "a${x}b", where plain text surrounds an expression.
    if (auto* c = dynamic_cast<P::Interpolated_regular_stringContext*>(ctx)) {
        EXPECT_EQ(TokenChild(c, P::INTERPOLATED_REGULAR_WSTRING_START),
                  c->INTERPOLATED_REGULAR_WSTRING_START());
        EXPECT_EQ(RuleChildren<P::Interpolated_regular_string_partContext>(
                      c, P::RuleInterpolated_regular_string_part),
                  c->interpolated_regular_string_part());
    }
    // Text is compared by value here, not by node. getText joins the text of all tokens below the
    // context, so a literal such as 0x1F must come back character for character.
    if (auto* c = dynamic_cast<P::T_intContext*>(ctx)) {
        EXPECT_EQ(TextOfContext(c), c->getText());
    }
    if (auto* c = dynamic_cast<P::T_doubleContext*>(ctx)) {
        EXPECT_EQ(TextOfContext(c), c->getText());
    }
}

TEST(ChildLookup, MatchesTheRuntimeCasts) {
    // The first, second and fifth sources are well formed and cover the accessors above. The
    // others are broken on purpose with missing brackets, operands or semicolons, so that error
    // recovery leaves error nodes and incomplete contexts in the tree.
    const char* const sources[] = {
        "class A<T> : B { static int x = 1, y; string s = \"a${x}b\"; int F(int v) { int t = v * 2; "
        "if (t > 1) { x = t; } else if (t < 0) { x--; } return t + F(v - 1); } A() {} }",
        "enum E { P, Q } struct S { int a; } interface I { void G(); } extension int { int H() { return 1; } "
        "}",
        "class A { void F() { if (x { y = ; } int z = [1,, 2]; } ",
        "class A { int x int y; void F( { } }",
        "class B { static int n = 0x1F, m; Foo f(1, 2); Foo g; double d = 1.5; string t = L\"w${n}\"; "
        "T Get<T>(int i) { return (i); } ~B {} static {} void G() { n++; m += 2; G(); if (n) {} else if (m) "
        "{} "
        "else if (d > 1.0) { return; } } enum E { P = 3, Q } }",
        "class C { void H() { x = ; if ( } T K<T>( { } int = 1; }",
    };
    for (const char* source : sources) {
        // Puts the source text into each failure message, since the checks deep in the recursion
        // name neither the source nor the node.
        SCOPED_TRACE(source);
        // Input, lexer, tokens and parser each refer to the one before, so they are declared in
        // this order and live through both checks. The parser owns the tree, so root must not
        // outlast it.
        antlr4::ANTLRInputStream input(source);
        OrvexLexer lexer(&input);
        // The default listeners would print each syntax error to the console, and several of these
        // sources are meant to have them.
        lexer.removeErrorListeners();
        antlr4::CommonTokenStream tokens(&lexer);
        OrvexParser parser(&tokens);
        parser.removeErrorListeners();
        // Parsing does not stop at a syntax error: the parser recovers and still returns a root,
        // even for the broken sources.
        antlr4::ParserRuleContext* root = parser.compileUnit();
        // One is added because the bound is exclusive and the highest token type should be tried
        // as well.
        CheckLookups(root, parser.getRuleNames().size(), parser.getVocabulary().getMaxTokenType() + 1);
        CheckAccessors(root);
    }
}

} // namespace
