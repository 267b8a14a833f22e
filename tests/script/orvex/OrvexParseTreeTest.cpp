// The generated parser object and its parse-tree contexts: tables, rule indices, accessors,
// label members, visitor dispatch and the precedence predicates.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OrvexTestSupport.h"
#include "platform/MessageLog.h"

namespace {

// Feeds short scripts to OrvexParse and checks the returned tree against the source text by casts,
// labels and child accessors. A typical test builds an OrvexParse from the text, calls Run with
// the name of a start rule, checks Accepted, and only then descends from the root; FirstStat and
// Exp bundle those steps for blocks and single expressions. A dynamic_cast that yields null means
// the parser chose another grammar alternative. The predicate test instead drives the parser's
// recursion stack by hand, and the last test walks the tree of a sample script. The fixture's only
// state is the log level in force before each test.
class OrvexParseTree : public ::testing::Test {
protected:
    void SetUp() override {
        savedLevel = GetLogLevel();
        SetLogLevel(LOG_WARNING);
    }
    // Runs after a fatal assertion too, so a test that stops early does not leave its log level to
    // later tests.
    void TearDown() override { SetLogLevel(savedLevel); }

    // Parses one statement block and returns its first statement.
    template <class Context> Context* FirstStat(OrvexParse& parse) {
        // EXPECT is used in this helper because ASSERT macros return without a value and so
        // compile only in void functions. The result is null when the first statement is of
        // another kind than Context, which callers test for themselves. Keep parse alive while
        // using the result, since the tree comes from its parser.
        auto* root = dynamic_cast<OrvexParser::BlockEofContext*>(parse.Run("blockEof"));
        EXPECT_TRUE(parse.Accepted());
        return dynamic_cast<Context*>(root->block()->stat(0));
    }

    // Here the root itself is the wanted node: Context names the labelled alternative of exp that
    // must be outermost. For "a - b - c" that is the last subtraction, not the first.
    template <class Context> Context* Exp(OrvexParse& parse) {
        auto* root = dynamic_cast<Context*>(parse.Run("exp"));
        EXPECT_TRUE(parse.Accepted());
        return root;
    }

    int32_t savedLevel = 0;
};

TEST_F(OrvexParseTree, ParserTables) {
    OrvexParse parse("");
    EXPECT_EQ(parse.parser.getGrammarFileName(), "OrvexParser.g4");
    EXPECT_EQ(parse.parser.getTokenNames()[0], "<INVALID>");
    // Literal tokens are listed with their quotes, tokens without a fixed text by their symbolic
    // name, as NAME is below.
    EXPECT_EQ(parse.parser.getTokenNames()[OrvexParser::T40], "'try'");
    EXPECT_EQ(parse.parser.getTokenNames()[OrvexParser::NAME], "NAME");
    // Fatal on purpose: the highest index read below is 67, the last valid one in a table of 68.
    // Adding or removing a grammar rule changes this count and can shift the numeric indices used
    // in this test and the next.
    ASSERT_EQ(parse.parser.getRuleNames().size(), 68u);
    EXPECT_EQ(parse.parser.getRuleNames()[OrvexParser::RuleStat], "stat");
    EXPECT_EQ(parse.parser.getRuleNames()[42], "exp");
    EXPECT_EQ(parse.parser.getRuleNames()[67], "t_double");
}

TEST_F(OrvexParseTree, RuleIndicesOfContexts) {
    OrvexParse parse("class C { int f() { return a + f(); } double d = 1.5; }");
    auto* unit = dynamic_cast<OrvexParser::CompileUnitContext*>(parse.Run("compileUnit"));
    ASSERT_TRUE(parse.Accepted());
    EXPECT_EQ(unit->getRuleIndex(), 0u);
    auto* cls = unit->classDef(0);
    auto* ret = dynamic_cast<OrvexParser::ReturnContext*>(cls->function(0)->block()->stat(0));
    ASSERT_NE(ret, nullptr);
    // A labelled alternative has its own context class but reports the index of the rule it
    // belongs to, so a return statement answers with the index of stat, and the addition below
    // with 42, that of exp.
    EXPECT_EQ(ret->getRuleIndex(), 32u);
    auto* sum = dynamic_cast<OrvexParser::EAddSubContext*>(ret->exp());
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->getRuleIndex(), 42u);
    // Even a plain operand such as f() is wrapped in an EFuncCallContext of exp; the call itself
    // is one level down, in the functioncallOrIndex chain.
    auto* call = dynamic_cast<OrvexParser::EFuncCallContext*>(sum->right);
    ASSERT_NE(call, nullptr);
    auto* fcall = dynamic_cast<OrvexParser::FcallContext*>(call->functioncallOrIndex());
    ASSERT_NE(fcall, nullptr);
    EXPECT_EQ(fcall->getRuleIndex(), 43u);
    // The optional argument list is null when the call has no arguments, not an empty context.
    EXPECT_EQ(fcall->explist(), nullptr);
    auto* init = cls->variable(0)->variableinner_type(0)->exp();
    auto* number = dynamic_cast<OrvexParser::EDoubleContext*>(init);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->t_double()->getRuleIndex(), 67u);
}

// Operands are both the labels and the entries of the rule's list accessor.
TEST_F(OrvexParseTree, OperandLabelsAndLists) {
    // Subtraction associates to the left, so this reads as (a - b) - c: the outer node holds "a-b"
    // on the left and c on the right.
    OrvexParse add("a - b - c");
    auto* outer = Exp<OrvexParser::EAddSubContext>(add);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->exp(0), outer->left);
    EXPECT_EQ(outer->exp(1), outer->right);
    EXPECT_EQ(outer->operatorAddSub(), outer->op);
    // An index past the last match gives null, so callers can probe for a child without asking for
    // the count first.
    EXPECT_EQ(outer->exp(2), nullptr);
    auto* inner = dynamic_cast<OrvexParser::EAddSubContext*>(outer->left);
    ASSERT_NE(inner, nullptr);
    // getText joins the token texts, and the spaces of the source are not among them.
    EXPECT_EQ(inner->getText(), "a-b");
    // The left operand is built first and only later wrapped when the second minus is seen. Its
    // parent must then point to the new outer node, and both nodes start at the same token, a.
    EXPECT_EQ(inner->parent, outer);
    EXPECT_EQ(outer->getStart(), inner->getStart());

    OrvexParse ternary("a ? b : c");
    auto* cond = Exp<OrvexParser::ETernaryContext>(ternary);
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->exp(0), cond->cond);
    EXPECT_EQ(cond->exp(1), cond->whenTrue);
    EXPECT_EQ(cond->exp(2), cond->whenFalse);

    OrvexParse unary("-x");
    auto* neg = Exp<OrvexParser::EUnaryContext>(unary);
    ASSERT_NE(neg, nullptr);
    // With one exp in this alternative the accessor takes no index and returns the child itself,
    // unlike the lists above.
    EXPECT_EQ(neg->exp(), neg->operand);
    EXPECT_EQ(neg->operatorUnary()->T23()->getText(), "-");
}

TEST_F(OrvexParseTree, ShiftOperators) {
    OrvexParse right("a >> 2");
    auto* shr = Exp<OrvexParser::EBitShiftContext>(right);
    ASSERT_NE(shr, nullptr);
    // A right shift is two separate T21 tokens, while a left shift is the single token T7. Keeping
    // the closing brackets apart lets the same characters end two nested type lists, as in
    // List<int>> further down. Code that tells the shifts apart must therefore test T7 for null or
    // T21 for emptiness.
    EXPECT_EQ(shr->op->T21().size(), 2u);
    EXPECT_EQ(shr->op->T7(), nullptr);

    OrvexParse left("a << 2");
    auto* shl = Exp<OrvexParser::EBitShiftContext>(left);
    ASSERT_NE(shl, nullptr);
    EXPECT_NE(shl->op->T7(), nullptr);
    EXPECT_TRUE(shl->op->T21().empty());
}

// Suffixes nest from the left: the last one applied is the outermost context.
TEST_F(OrvexParseTree, CallChainsNestFromTheLeft) {
    // Walking inwards from the root meets the suffixes in reverse source order: [d], then (c),
    // then .b, and finally the variable a, which ends the chain.
    OrvexParse parse("a.b(c)[d]");
    auto* root = Exp<OrvexParser::EFuncCallContext>(parse);
    ASSERT_NE(root, nullptr);
    auto* index = dynamic_cast<OrvexParser::IndexExpContext*>(root->functioncallOrIndex());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->exp()->getText(), "d");
    auto* call = dynamic_cast<OrvexParser::FcallContext*>(index->functioncallOrIndex());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->explist()->exp(0)->getText(), "c");
    auto* member = dynamic_cast<OrvexParser::IndexNameOrVarContext*>(call->functioncallOrIndex());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->name->getText(), "b");
    // Null here because b has no type arguments; the generic call below is the contrasting case.
    EXPECT_EQ(member->typelist(), nullptr);
    auto* var = dynamic_cast<OrvexParser::FvarContext*>(member->functioncallOrIndex());
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->name->getText(), "a");

    OrvexParse paren("(x)");
    // A parenthesised expression is a starting point of the suffix chain like a variable, so it
    // too sits under EFuncCallContext, and x is reached through a fresh exp inside it.
    auto* group = dynamic_cast<OrvexParser::FexpContext*>(
        Exp<OrvexParser::EFuncCallContext>(paren)->functioncallOrIndex());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->exp()->getText(), "x");

    OrvexParse generic("a.b<int>(x)");
    // The angle brackets must be read as type arguments, not as two comparisons. The type list
    // then hangs on the member b, while x belongs to the call around it.
    auto* tplCall = dynamic_cast<OrvexParser::FcallContext*>(
        Exp<OrvexParser::EFuncCallContext>(generic)->functioncallOrIndex());
    ASSERT_NE(tplCall, nullptr);
    auto* tplMember = dynamic_cast<OrvexParser::IndexNameOrVarContext*>(tplCall->functioncallOrIndex());
    ASSERT_NE(tplMember, nullptr);
    ASSERT_NE(tplMember->typelist(), nullptr);
    EXPECT_EQ(tplMember->typelist()->type(0)->getText(), "int");
}

TEST_F(OrvexParseTree, SwitchCasesAndValues) {
    OrvexParse parse("switch x { case Color.Red: f(); case 1, 2: g(); case 'c': h(); }");
    auto* sw = FirstStat<OrvexParser::SwitchContext>(parse);
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->t_case().size(), 3u);
    // A label on a repeated element is overwritten at each match, so after three cases it holds
    // the last one. Use t_case() to visit them all.
    EXPECT_EQ(sw->caseItem, sw->t_case(2));
    EXPECT_EQ(sw->default_case(), nullptr);
    EXPECT_EQ(sw->value->getText(), "x");

    // Color.Red fills two NAME entries, and the labels say which is the enum and which the value.
    // A literal case leaves both labels null, as checked next.
    auto* enumValue = sw->t_case(0)->t_case_values()->t_case_value(0);
    EXPECT_EQ(enumValue->NAME().size(), 2u);
    ASSERT_NE(enumValue->enumName, nullptr);
    ASSERT_NE(enumValue->valueName, nullptr);
    EXPECT_EQ(enumValue->enumName->getText(), "Color");
    EXPECT_EQ(enumValue->valueName->getText(), "Red");

    // The second value of "case 1, 2", that is the 2: one case can carry several values, each with
    // its own context.
    auto* intValue = sw->t_case(1)->t_case_values()->t_case_value(1);
    EXPECT_NE(intValue->t_int(), nullptr);
    EXPECT_TRUE(intValue->NAME().empty());
    EXPECT_EQ(intValue->enumName, nullptr);
    EXPECT_EQ(intValue->valueName, nullptr);
    EXPECT_NE(sw->t_case(2)->t_case_values()->t_case_value(0)->ONECHAR_STRING(), nullptr);
}

TEST_F(OrvexParseTree, IfBranches) {
    OrvexParse full("if a { x(); } else if b { } else if c { } else { y(); }");
    auto* chain = FirstStat<OrvexParser::IfContext>(full);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->elseif().size(), 2u);
    EXPECT_EQ(chain->elseif(1)->cond->getText(), "c");
    // Four blocks appear in the source, but only the first and the last are direct children of the
    // if. The blocks of the two else-if branches belong to their own contexts, so block(1) is the
    // else block here, not the first else-if.
    ASSERT_EQ(chain->block().size(), 2u);
    EXPECT_EQ(chain->thenBlock, chain->block(0));
    EXPECT_EQ(chain->elseBlock, chain->block(1));
    // The braces are not part of the block's text; they are tokens outside its context.
    EXPECT_EQ(chain->elseBlock->getText(), "y();");
    EXPECT_NE(chain->T48(), nullptr);

    OrvexParse plain("if a { }");
    auto* single = FirstStat<OrvexParser::IfContext>(plain);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->T48(), nullptr);
    // A missing else gives a null pointer, while the empty then-block still has a context. Null
    // and empty thus mean different things and need separate tests.
    EXPECT_EQ(single->elseBlock, nullptr);
    // The empty block has no children.
    EXPECT_TRUE(single->thenBlock->stat().empty());
    EXPECT_EQ(single->thenBlock->stat(0), nullptr);
    EXPECT_TRUE(single->thenBlock->children.empty());
}

TEST_F(OrvexParseTree, StatementLabels) {
    OrvexParse parse("yield return 1; i++; a[0] += 2; for (;;) { } yield break;");
    auto* root = dynamic_cast<OrvexParser::BlockEofContext*>(parse.Run("blockEof"));
    ASSERT_TRUE(parse.Accepted());
    auto stats = root->block()->stat();
    // Fatal, because the fixed indices 0 to 4 below would run past the end of a shorter vector.
    ASSERT_EQ(stats.size(), 5u);
    auto* ret = dynamic_cast<OrvexParser::ReturnContext*>(stats[0]);
    ASSERT_NE(ret, nullptr);
    EXPECT_NE(ret->isYield, nullptr);
    auto* inc = dynamic_cast<OrvexParser::OuterfunctioncallContext*>(stats[1]);
    ASSERT_NE(inc, nullptr);
    // Increments and assignments share one context class. The labels tell them apart: i++ sets
    // postStat and leaves value null, whereas a[0] += 2 has an assigntoken and a value.
    ASSERT_NE(inc->postStat, nullptr);
    EXPECT_EQ(inc->postStat->getText(), "++");
    EXPECT_EQ(inc->value, nullptr);
    auto* assign = dynamic_cast<OrvexParser::OuterfunctioncallContext*>(stats[2]);
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->assigntoken()->getText(), "+=");
    EXPECT_EQ(assign->value->getText(), "2");
    auto* loop = dynamic_cast<OrvexParser::ForContext*>(stats[3]);
    ASSERT_NE(loop, nullptr);
    // All three parts of the loop header are optional, yet both separators remain as T3 tokens, so
    // their count does not reveal which parts are present.
    EXPECT_EQ(loop->variable(), nullptr);
    EXPECT_EQ(loop->cond, nullptr);
    EXPECT_EQ(loop->T3().size(), 2u);
    auto* brk = dynamic_cast<OrvexParser::BreakContext*>(stats[4]);
    ASSERT_NE(brk, nullptr);
    EXPECT_NE(brk->isYield, nullptr);
}

TEST_F(OrvexParseTree, MemberLabels) {
    // Each accessor numbers only children of its own kind, in source order. So A(int a) is
    // constructor(2), after the destructor and the static constructor, and h is function(1)
    // although it is the last member.
    OrvexParse parse("sealed class A<T> : B<int>, I { int X => 1; int Y { get; set; } = 3; ~A { } static { } "
                     "A(int a) : B(a) { } static outlet weak Foo f; ref int g() { } void h() { } }");
    auto* unit = dynamic_cast<OrvexParser::CompileUnitContext*>(parse.Run("compileUnit"));
    ASSERT_TRUE(parse.Accepted());
    auto* cls = unit->classDef(0);
    EXPECT_NE(cls->isSealed, nullptr);
    EXPECT_EQ(cls->name->getText(), "A");
    EXPECT_EQ(cls->tpl->NAME(0)->getText(), "T");
    ASSERT_EQ(cls->bases->tplname().size(), 2u);
    EXPECT_EQ(cls->bases->tplname(0)->type(0)->getText(), "int");

    auto* arrow = cls->classfield(0);
    // The arrow form puts its expression in arrowBody and leaves the getter and setter labels
    // null; the single exp entry is that same 1.
    EXPECT_NE(arrow->arrowBody, nullptr);
    EXPECT_EQ(arrow->getterExp, nullptr);
    EXPECT_EQ(arrow->getterBlock, nullptr);
    EXPECT_EQ(arrow->setterBlock, nullptr);
    EXPECT_EQ(arrow->exp().size(), 1u);
    auto* prop = cls->classfield(1);
    // The setter label is set even though "set;" has no body. The initial value after the braces
    // is kept apart from the accessors.
    EXPECT_NE(prop->setter, nullptr);
    EXPECT_EQ(prop->initial->getText(), "3");

    // The three constructor forms share one context class and are told apart by labels: the
    // destructor sets dtorName, the ordinary constructor sets name, and the static one sets
    // neither but has isStatic.
    auto* dtor = cls->constructor(0);
    EXPECT_NE(dtor->T1(), nullptr);
    EXPECT_EQ(dtor->dtorName->getText(), "A");
    EXPECT_EQ(dtor->name, nullptr);
    auto* sctor = cls->constructor(1);
    EXPECT_NE(sctor->isStatic, nullptr);
    EXPECT_EQ(sctor->name, nullptr);
    EXPECT_EQ(sctor->dtorName, nullptr);
    auto* ctor = cls->constructor(2);
    EXPECT_EQ(ctor->name->getText(), "A");
    EXPECT_EQ(ctor->subconstructor(0)->args->getText(), "a");

    auto* var = cls->variable(0);
    EXPECT_NE(var->isStatic, nullptr);
    EXPECT_NE(var->isOutlet, nullptr);
    EXPECT_NE(var->isWeak, nullptr);
    EXPECT_EQ(var->isUnowned, nullptr);

    auto* refFunction = cls->function(0);
    // Both the function and its return type have an isRef label. The leading ref goes to the
    // function, which leaves plain "int" as the return type.
    EXPECT_NE(refFunction->isRef, nullptr);
    EXPECT_EQ(refFunction->rettype->isRef, nullptr);
    EXPECT_EQ(refFunction->rettype->getText(), "int");

    // An empty parameter list matches nothing: no children, its stop before its start.
    auto* params = cls->function(1)->paramlist();
    EXPECT_TRUE(params->children.empty());
    // For h() the start is the closing parenthesis, the next token when the rule was entered, and
    // the stop is the opening one, the last token consumed. Code that turns start and stop into a
    // source range must handle this reversed order.
    EXPECT_LT(params->getStop()->getTokenIndex(), params->getStart()->getTokenIndex());
}

TEST_F(OrvexParseTree, StringParts) {
    // Unescaped, the literal holds four parts: the text a, the ${...} expression, the short form
    // $n, and the doubled dollar.
    OrvexParse parse("\"a${x + 1, y | 0.0}$n$$\"");
    auto* root = Exp<OrvexParser::EFuncCallContext>(parse);
    ASSERT_NE(root, nullptr);
    auto* literal = dynamic_cast<OrvexParser::EInterpolatedStringContext*>(root->functioncallOrIndex());
    ASSERT_NE(literal, nullptr);
    auto* text = literal->interpolated_regular_string();
    EXPECT_NE(text->INTERPOLATED_REGULAR_STRING_START(), nullptr);
    EXPECT_EQ(text->INTERPOLATED_REGULAR_WSTRING_START(), nullptr);
    auto parts = text->interpolated_regular_string_part();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_NE(parts[0]->REGULAR_STRING_INSIDE(), nullptr);
    auto* embedded = parts[1]->interpolated_string_expression();
    ASSERT_NE(embedded, nullptr);
    ASSERT_EQ(embedded->exp().size(), 2u);
    EXPECT_NE(dynamic_cast<OrvexParser::EAddSubContext*>(embedded->exp(0)), nullptr);
    // Only y has a format, so FORMAT_STRING(0) belongs to exp(1): the two lists do not share
    // indices. The format text excludes the bar but keeps the space after it.
    ASSERT_EQ(embedded->FORMAT_STRING().size(), 1u);
    EXPECT_EQ(embedded->FORMAT_STRING(0)->getText(), " 0.0");
    EXPECT_NE(parts[2]->SIMPLE_NAME(), nullptr);
    EXPECT_NE(parts[3]->DOUBLE_DOLLAR(), nullptr);

    OrvexParse verbatim("@\"a\"\"b\"");
    auto* vroot = Exp<OrvexParser::EFuncCallContext>(verbatim);
    auto* vliteral = dynamic_cast<OrvexParser::EInterpolatedVStringContext*>(vroot->functioncallOrIndex());
    ASSERT_NE(vliteral, nullptr);
    auto vparts = vliteral->interpolated_verbatim_string()->interpolated_verbatim_string_part();
    // The doubled quote is a part of its own, which splits the text into a, the quote pair and b.
    ASSERT_EQ(vparts.size(), 3u);
    EXPECT_NE(vparts[1]->VERBATIM_DOUBLE_QUOTE_INSIDE(), nullptr);
}

// A visitor of another kind is answered with its own visitChildren.
TEST_F(OrvexParseTree, AcceptWithForeignVisitor) {
    struct CountingVisitor : antlr4::tree::AbstractParseTreeVisitor {
        antlrcpp::Any visitChildren(antlr4::tree::ParseTree* node) override {
            // The cast fixes the type stored in the Any, since as<int>() below asks for exactly
            // that type. For "a + b" the children are the left operand, the operator context and
            // the right operand, hence 3.
            return static_cast<int>(node->children.size());
        }
    } counter;
    OrvexParse parse("a + b");
    auto* sum = Exp<OrvexParser::EAddSubContext>(parse);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->accept(&counter).as<int>(), 3);
}

// The precedence predicates compare each alternative's level with the precedence that the
// current invocation of the left-recursive rule was entered with.
TEST_F(OrvexParseTree, PrecedencePredicates) {
    OrvexParse parse("x");
    OrvexParser& parser = parse.parser;
    OrvexParser::ExpContext ctx(nullptr, 0);
    // Pushes 15 onto the parser's precedence stack; a predicate holds when its level is at least
    // the value on top. Level 15 therefore passes, while 14, 13 and 12 fail.
    parser.enterRecursionRule(&ctx, 0, OrvexParser::RuleExp, 15);
    EXPECT_TRUE(parser.sempred(&ctx, 42, 12));  // postfix range, level 15
    EXPECT_FALSE(parser.sempred(&ctx, 42, 13)); // 'is', level 14
    EXPECT_FALSE(parser.sempred(&ctx, 42, 0));  // multiplicative, level 12
    EXPECT_FALSE(parser.sempred(&ctx, 43, 15)); // optional chain, level 13
    // Predicate numbers run across the whole parser, not per rule: 15 belongs to rule 43, so
    // asking rule 42 for it falls through to the default answer, true.
    EXPECT_TRUE(parser.sempred(&ctx, 42, 15));  // no such predicate of exp
    EXPECT_TRUE(parser.sempred(&ctx, 7, 0));    // a rule without predicates
    // Pops the precedence pushed above, so each enterRecursionRule needs its own unroll. The null
    // parent means ctx, a local object, is attached to no tree and does not stay the parser's
    // current context.
    parser.unrollRecursionContexts(nullptr);

    // With entry level 10, operators of level 10 such as shift still bind and a comparison at 9 is
    // left to an outer invocation.
    parser.enterRecursionRule(&ctx, 0, OrvexParser::RuleExp, 10);
    EXPECT_TRUE(parser.sempred(&ctx, 43, 18)); // index, level 10
    EXPECT_FALSE(parser.sempred(&ctx, 42, 3)); // comparison, level 9
    EXPECT_TRUE(parser.sempred(&ctx, 42, 2));  // shift, level 10
    parser.unrollRecursionContexts(nullptr);
}

// The visual-block code generator parses type texts in LL mode with exact ambiguity detection.
TEST_F(OrvexParseTree, TypeTextInExactAmbiguityMode) {
    OrvexParse parse("Map<string, List<int>>[]", antlr4::atn::PredictionMode::LL_EXACT_AMBIG_DETECTION);
    auto* root = dynamic_cast<OrvexParser::TypeEofContext*>(parse.Run("typeEof"));
    ASSERT_TRUE(parse.Accepted());
    OrvexParser::TypeContext* type = root->type();
    EXPECT_EQ(type->NAME()->getText(), "Map");
    // The two entries are the type arguments string and List<int>; int is nested one level deeper,
    // and the trailing [] belongs to the outer Map type.
    ASSERT_EQ(type->type().size(), 2u);
    EXPECT_EQ(type->type(1)->type(0)->getText(), "int");
    EXPECT_EQ(type->arrs().size(), 1u);
}

// The contexts' own child lookups find what the runtime's find, in every context of a whole
// script: the terminals of each token type and the children of several rules.
TEST_F(OrvexParseTree, AccessorsFindWhatTheRuntimeFinds) {
    std::ifstream file(QEL_TEST_DATA "/orvex/sample.oq");
    std::stringstream text;
    text << file.rdbuf();
    OrvexParse parse(text.str());
    // An explicit stack replaces recursion. Nodes come off last child first, which does no harm
    // because each context is checked on its own.
    std::vector<antlr4::tree::ParseTree*> pending{parse.Run("compileUnit")};
    ASSERT_TRUE(parse.Accepted());
    size_t contexts = 0;
    while (!pending.empty()) {
        auto* ctx = dynamic_cast<CachedRuleContext*>(pending.back()); // null for a terminal
        pending.pop_back();
        if (ctx == nullptr) continue;
        ++contexts;
        // The base reference and the qualified calls below select the runtime's own lookups.
        // Calling through ctx on both sides would compare the cached lookup with itself.
        antlr4::ParserRuleContext& runtime = *ctx;
        // Real token types start at 1. The end-of-file type lies outside this range, so it is not
        // compared here.
        for (size_t type = 1; type <= parse.parser.getVocabulary().getMaxTokenType(); ++type) {
            EXPECT_EQ(ctx->getTokens(type), runtime.ParserRuleContext::getTokens(type));
            // Asks for the second match, which also covers the null result in contexts with fewer
            // than two tokens of the type.
            EXPECT_EQ(ctx->getToken(type, 1), runtime.ParserRuleContext::getToken(type, 1));
        }
        // The vectors hold pointers, so equality requires the same nodes in the same order, not
        // just equal counts.
        EXPECT_EQ(ctx->getRuleContexts<OrvexParser::ExpContext>(),
                  runtime.ParserRuleContext::getRuleContexts<OrvexParser::ExpContext>());
        EXPECT_EQ(ctx->getRuleContexts<OrvexParser::StatContext>(),
                  runtime.ParserRuleContext::getRuleContexts<OrvexParser::StatContext>());
        EXPECT_EQ(ctx->getRuleContext<OrvexParser::TypeContext>(1),
                  runtime.ParserRuleContext::getRuleContext<OrvexParser::TypeContext>(1));
        for (auto* child : ctx->children) pending.push_back(child);
    }
    // Keeps the loop from passing on next to nothing: a sample file that cannot be opened would
    // leave the script text empty and the tree tiny.
    EXPECT_GT(contexts, 200u);
}

} // namespace
