// The Orvex grammar: which snippets each entry rule accepts, and the shape of expression trees.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "OrvexTestSupport.h"
#include "platform/MessageLog.h"
#include "script/orvex/OrvexParserBaseVisitor.h"

namespace {

// The rejected snippets would fill the log with their reports.
class OrvexGrammar : public ::testing::Test {
protected:
    // The level is saved before it is changed. GoogleTest runs TearDown even after a fatal
    // assertion in the test body, so a failed test cannot leave the lowered log level to the tests
    // after it.
    void SetUp() override {
        savedLevel = GetLogLevel();
        SetLogLevel(LOG_WARNING);
    }
    void TearDown() override { SetLogLevel(savedLevel); }

    int32_t savedLevel = 0;
};

struct GrammarCase {
    // The one-based line in the cases file. Skipped comments and empty lines count too, so a
    // failure message leads straight to the case.
    int line;
    std::string entry;
    bool accept;
    std::string source;
};

// Reads one case per line: entry rule, verdict, then the source, which runs to the end of the
// line. A file that cannot be opened gives an empty list, not an error.
std::vector<GrammarCase> ReadGrammarCases() {
    std::ifstream file(QEL_TEST_DATA "/orvex/grammar_cases.txt");
    std::vector<GrammarCase> cases;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        GrammarCase c{line, "", false, ""};
        std::string verdict;
        fields >> c.entry >> verdict;
        // Only a lone "+" means accept; any other verdict, or none, means the snippet must be
        // rejected.
        c.accept = verdict == "+";
        // The search starts at the verdict, just past the entry and one blank, and finds the blank
        // that ends it. In "exp + a + b" it starts at index 4, finds the blank at 5, and the
        // source is "a + b" from index 6. This relies on the line starting with the entry and on a
        // single blank before the verdict. Blanks inside the source are kept.
        size_t sourceStart = text.find(' ', c.entry.size() + 1);
        c.source = sourceStart == std::string::npos ? "" : text.substr(sourceStart + 1);
        cases.push_back(c);
    }
    return cases;
}

// Each case is judged in both prediction modes, which must agree: the compile driver parses in
// SLL and takes LL only after an error, the script editor's analysis in SLL alone.
TEST_F(OrvexGrammar, AcceptsAndRejectsSnippets) {
    std::vector<GrammarCase> cases = ReadGrammarCases();
    // Without this check an unreadable or truncated cases file would let the loop pass with little
    // or nothing tested.
    ASSERT_GT(cases.size(), 150u);
    for (const GrammarCase& c : cases) {
        for (auto mode : {antlr4::atn::PredictionMode::SLL, antlr4::atn::PredictionMode::LL}) {
            OrvexParse parse(c.source, mode);
            parse.Run(c.entry);
            EXPECT_EQ(parse.Accepted(), c.accept)
                << "line " << c.line << " (" << c.entry << ", "
                << (mode == antlr4::atn::PredictionMode::SLL ? "SLL" : "LL") << "): " << c.source;
        }
    }
}

// A whole script that mixes most constructs parses without an error.
TEST_F(OrvexGrammar, ParsesAWholeScript) {
    std::ifstream file(QEL_TEST_DATA "/orvex/sample.oq");
    std::stringstream text;
    text << file.rdbuf();
    // An unopened file also ends up as empty text, so the test stops here before parsing nothing.
    ASSERT_FALSE(text.str().empty());
    OrvexParse parse(text.str());
    auto* unit = dynamic_cast<OrvexParser::CompileUnitContext*>(parse.Run("compileUnit"));
    ASSERT_TRUE(parse.Accepted()) << (parse.diagnostics.empty() ? "" : parse.diagnostics[0].text);
    EXPECT_EQ(unit->enumDef().size(), 1u);
    EXPECT_EQ(unit->interfaceDef().size(), 1u);
    EXPECT_EQ(unit->structDef().size(), 1u);
    // Fatal, unlike the counts around it, because classDef(0) is dereferenced below.
    ASSERT_EQ(unit->classDef().size(), 1u);
    EXPECT_EQ(unit->extensionDef().size(), 1u);
    OrvexParser::ClassDefContext* guard = unit->classDef(0);
    EXPECT_EQ(guard->variable().size(), 3u);
    EXPECT_EQ(guard->classfield().size(), 3u);
    EXPECT_EQ(guard->constructor().size(), 3u);
    EXPECT_EQ(guard->function().size(), 2u);
    EXPECT_EQ(guard->tplfunction().size(), 1u);
}

// Prints expressions as s-expressions: an operator with its operands in parentheses, anything
// else as its text.
class SExpPrinter : public OrvexParserBaseVisitor {
public:
    antlrcpp::Any visitEUnary(OrvexParser::EUnaryContext* ctx) override {
        return Node(ctx->operatorUnary()->getText(), {ctx->operand});
    }
    antlrcpp::Any visitEUnaryPost(OrvexParser::EUnaryPostContext* ctx) override {
        // The prefix tells a postfix operator from a prefix one of the same spelling: "5 ..."
        // prints as "(post... 5)".
        return Node("post" + ctx->operatorUnaryPost()->getText(), {ctx->operand});
    }
    antlrcpp::Any visitEIs(OrvexParser::EIsContext* ctx) override { return Test("is", ctx); }
    antlrcpp::Any visitEAs(OrvexParser::EAsContext* ctx) override { return Test("as", ctx); }
    antlrcpp::Any visitEMulDiv(OrvexParser::EMulDivContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEAddSub(OrvexParser::EAddSubContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEBitShift(OrvexParser::EBitShiftContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEComp(OrvexParser::ECompContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEBitAnd(OrvexParser::EBitAndContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEBitXor(OrvexParser::EBitXorContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEBitOr(OrvexParser::EBitOrContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEAnd(OrvexParser::EAndContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEOr(OrvexParser::EOrContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitEOptional(OrvexParser::EOptionalContext* ctx) override { return Binary(ctx); }
    antlrcpp::Any visitERange(OrvexParser::ERangeContext* ctx) override { return Binary(ctx); }
    // Written out because a ternary has three operands, with its operator split into two tokens;
    // Binary handles only a left and a right one.
    antlrcpp::Any visitETernary(OrvexParser::ETernaryContext* ctx) override {
        return Node("?", {ctx->cond, ctx->whenTrue, ctx->whenFalse});
    }
    // The base visitor's methods that are not overridden here end up in this one, which returns
    // the text without descending. Blanks are not part of that text, and operators inside it stay
    // unprinted: "(a + b) * c" gives "(* (a+b) c)".
    antlrcpp::Any visitChildren(antlr4::tree::ParseTree* node) override { return node->getText(); }

private:
    // accept picks the visit method by the node's type, which makes the printing recursive. Every
    // visit method must therefore return a std::string, or the conversion fails. An absent operand
    // prints as "?".
    std::string Print(antlr4::tree::ParseTree* node) {
        return node ? node->accept(this).as<std::string>() : "?";
    }

    std::string Node(const std::string& op, std::initializer_list<antlr4::tree::ParseTree*> operands) {
        std::string out = "(" + op;
        for (antlr4::tree::ParseTree* operand : operands)
            out += " " + Print(operand);
        return out + ")";
    }

    // The operator is whatever stands between the two operands ('>' '>' prints as ">>").
    template <class Context> std::string Binary(Context* ctx) {
        std::string op;
        // Operands are recognised by pointer, not by text or position, so all tokens of a split
        // operator are joined. For "a > > 2 * x" the two '>' children give ">>".
        for (antlr4::tree::ParseTree* child : ctx->children)
            if (child != ctx->left && child != ctx->right) op += child->getText();
        return Node(op, {ctx->left, ctx->right});
    }

    template <class Context> std::string Test(const std::string& op, Context* ctx) {
        std::string out = Node(op, {ctx->left, ctx->target});
        // The optional name goes in front of the closing parenthesis: "(is x Foo)" has 10
        // characters, so " f" is inserted at index 9, giving "(is x Foo f)".
        if (ctx->binding) out.insert(out.size() - 1, " " + ctx->binding->getText());
        return out;
    }
};

TEST_F(OrvexGrammar, ExpressionTreeShapes) {
    // Each row fixes precedence or grouping by nesting: in "a & b == c" the comparison binds
    // tighter, and "a ? b : c ? d : e" groups to the left. Reordering the grammar's alternatives
    // can change these trees while every snippet is still accepted.
    const struct {
        const char* source;
        const char* tree;
    } cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"a & b == c", "(& a (== b c))"},
        {"a ? b : c ? d : e", "(? (? a b c) d e)"},
        {"a ?? b || c", "(?? a (|| b c))"},
        {"0 ..< n - 1", "(..< 0 (- n 1))"},
        {"a - b - c", "(- (- a b) c)"},
        {"a < b < c", "(< (< a b) c)"},
        {"a == b && c", "(&& (== a b) c)"},
        {"a ?? b ?? c", "(?? (?? a b) c)"},
        {"a ? b : c ?? d", "(? a b (?? c d))"},
        {"a ? b ? c : d : e", "(? a (? b c d) e)"},
        {"a | b ^ c & d", "(| a (^ b (& c d)))"},
        {"a << 1 + 2 < b", "(< (<< a (+ 1 2)) b)"},
        {"a > > 2 * x", "(>> a (* 2 x))"},
        {"-a * b", "(* (- a) b)"},
        {"-x.y(1)", "(- x.y(1))"},
        {"#list + 1", "(+ (# list) 1)"},
        {"!a && b", "(&& (! a) b)"},
        {"!x is T", "(is (! x) T)"},
        {"a + b...", "(+ a (post... b))"},
        {"1 + x as T", "(+ 1 (as x T))"},
        {"a... is T", "(is (post... a) T)"},
        {"a ... -b", "(... a (- b))"},
        {"..< 10", "(..< 10)"},
        {"5 ...", "(post... 5)"},
        {"x is Foo f && f.ok", "(&& (is x Foo f) f.ok)"},
        {"x as List<int> l", "(as x List<int> l)"},
        {"x = y + 1", "(= x (+ y 1))"},
        {"(a + b) * c", "(* (a+b) c)"},
    };
    for (const auto& c : cases) {
        OrvexParse parse(c.source);
        // Calling the rule directly gives a typed context to print. If the rule stopped before the
        // end of the source, the missing operators would show up as a different tree.
        OrvexParser::ExpContext* root = parse.parser.exp();
        // A rejected source ends the whole test, since its tree would mean little; a wrong shape
        // below is only recorded, and the remaining rows still run.
        ASSERT_TRUE(parse.Accepted()) << c.source;
        SExpPrinter printer;
        EXPECT_EQ(root->accept(&printer).as<std::string>(), c.tree) << c.source;
    }
}

} // namespace
