// The Lua parser: statement forms, expression grouping and the runtime's error messages.
#include <gtest/gtest.h>

#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/Utf8CharStream.h"

namespace {

// Each reported error adds one entry to both vectors, so messages[i] and offendingTypes[i]
// describe the same error.
class MessageListener : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer*, antlr4::Token* offending, size_t, size_t,
                     const std::string& message, std::exception_ptr) override {
        messages.push_back(message);
        // An error may come without a token; it is then stored as 0, which differs from the
        // end-of-file type, so the two vectors keep equal length.
        offendingTypes.push_back(offending != nullptr ? offending->getType() : 0);
    }
    std::vector<std::string> messages;
    std::vector<size_t> offendingTypes;
};

// One parse; the tree lives as long as the object.
struct Parsed {
    explicit Parsed(const std::string& text)
        : input(text), lexer(&input), tokens(LexAllTokens(lexer)), stream(tokens, &lexer), parser(&stream) {
        // The prediction mode and the listener must be in place before chunk() runs, because the
        // whole parse happens in that call. SLL is used alone here: no second pass in full LL mode
        // follows an error.
        parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
            antlr4::atn::PredictionMode::SLL);
        // The runtime's default listener prints to the console; removing it leaves the errors to
        // MessageListener.
        parser.removeErrorListeners();
        parser.addErrorListener(&listener);
        // The parser owns the tree, so this pointer and the contexts reached from it are valid
        // only while the Parsed object exists.
        chunk = parser.chunk();
    }
    LuaParser::StatContext* Stat(size_t i) { return chunk->block()->stat(i); }

    // Members are built in declaration order, and each of the next four is built from earlier
    // ones: the lexer reads the input, the token list is lexed in full, then the stream and the
    // parser follow. Reordering them would use objects before they exist.
    Utf8CharStream input;
    LuaLexer lexer;
    TTokenStream::TokenList tokens;
    TTokenStream stream;
    LuaParser parser;
    MessageListener listener;
    LuaParser::ChunkContext* chunk = nullptr;
};

// The grouping of an expression, fully parenthesised.
std::string Shape(LuaParser::ExpContext* exp) {
    // Three children are read as left operand, operator, right operand. For "1 + 2 * 3" the right
    // operand is itself such a node, giving "(1 + (2 * 3))".
    if (exp->children.size() == 3)
        return "(" + Shape(exp->exp(0)) + " " + exp->children[1]->getText() + " " + Shape(exp->exp(1)) + ")";
    // Two children are a prefix operator and its operand, so the operand is exp(0) although it is
    // the second child.
    if (exp->children.size() == 2) return "(" + exp->children[0]->getText() + " " + Shape(exp->exp(0)) + ")";
    return exp->getText();
}

TEST(LuaParser, StatementForms) {
    Parsed empty("");
    EXPECT_TRUE(empty.chunk->block()->stat().empty());
    EXPECT_EQ(empty.chunk->block()->retstat(), nullptr);
    EXPECT_TRUE(empty.listener.messages.empty());

    Parsed attributes("local a <const>, b = 1");
    auto* local = dynamic_cast<LuaParser::EDefLocalVarContext*>(attributes.Stat(0));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->attnamelist()->NAME().size(), 2u);
    // The attribute rule also matches nothing, so b has an attrib node without a NAME, and
    // attrib(i) belongs to NAME(i).
    EXPECT_EQ(local->attnamelist()->attrib().size(), 2u);
    EXPECT_EQ(local->attnamelist()->attrib(1)->NAME(), nullptr);
    EXPECT_EQ(local->attnamelist()->TCOMMA().size(), 1u);

    // The grammar takes any name as an attribute.
    Parsed anyAttribute("local a <whatever> = 1");
    EXPECT_TRUE(anyAttribute.listener.messages.empty());

    Parsed labels("::top:: goto top");
    EXPECT_NE(dynamic_cast<LuaParser::ELabelContext*>(labels.Stat(0)), nullptr);
    EXPECT_NE(dynamic_cast<LuaParser::EGotoContext*>(labels.Stat(1)), nullptr);

    Parsed loops("for i = 1, 10, 2 do end for k, v in pairs(t) do end");
    auto* numeric = dynamic_cast<LuaParser::EForContext*>(loops.Stat(0));
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->exp().size(), 3u);
    EXPECT_EQ(numeric->TCOMMA().size(), 2u);
    EXPECT_NE(dynamic_cast<LuaParser::EForInContext*>(loops.Stat(1)), nullptr);

    Parsed table("t = {1, 2; x = 3, [k] = v,}");
    auto* assign = dynamic_cast<LuaParser::EAssignOrCallContext*>(table.Stat(0));
    ASSERT_NE(assign, nullptr);
    auto* fields = assign->explist()->exp(0)->tableconstructor()->fieldlist();
    EXPECT_EQ(fields->field().size(), 4u);
    // The closing comma counts too: ',', ';', ',', ',' make four separators for four fields.
    EXPECT_EQ(fields->fieldsep().size(), 4u);

    Parsed method("function a.b.c:m(x, ...) end");
    auto* function = dynamic_cast<LuaParser::EDefFuncContext*>(method.Stat(0));
    ASSERT_NE(function, nullptr);
    // The method name counts with the path: a, b, c and m, joined by two dots and one colon.
    EXPECT_EQ(function->funcname()->NAME().size(), 4u);
    EXPECT_EQ(function->funcname()->T6().size(), 2u);
    EXPECT_NE(function->funcname()->T3(), nullptr);
    EXPECT_NE(function->funcbody()->parlist()->namelist(), nullptr);
    EXPECT_NE(function->funcbody()->parlist()->T4(), nullptr);

    Parsed locals("local function f() end local f = function() end");
    EXPECT_NE(dynamic_cast<LuaParser::EDefLocalFuncContext*>(locals.Stat(0)), nullptr);
    EXPECT_NE(dynamic_cast<LuaParser::EDefLocalVarContext*>(locals.Stat(1)), nullptr);

    // The semicolon is a statement of its own, at index 3, so (f)(x) is statement 4 and the
    // assignment 5. Without it, (f)(x) would continue the call of print.
    Parsed calls("f(x) a.b:c{} print 'hi'; (f)(x) a, b[1] = f()");
    EXPECT_TRUE(calls.listener.messages.empty());
    EXPECT_NE(dynamic_cast<LuaParser::EFunccallContext*>(calls.Stat(4)), nullptr);
    EXPECT_EQ(dynamic_cast<LuaParser::EAssignOrCallContext*>(calls.Stat(5))->var_().size(), 2u);
}

TEST(LuaParser, ErrorMessages) {
    // A return ends its block, so at the top level only the end of input may follow "return 1".
    // Comparing the whole vector also fails if recovery reports a second error.
    Parsed trailing("return 1 x = 2");
    EXPECT_EQ(trailing.listener.messages, std::vector<std::string>{"mismatched input 'x' expecting <EOF>"});

    // A statement cut short by the end of input: one error, at the end-of-file token.
    const struct {
        const char* text;
        const char* expecting;
    } cases[] = {
        {"f", "mismatched input '<EOF>' expecting {',', ':', '(', '{', '=', NORMALSTRING, CHARSTRING, "
              "LONGSTRING}"},
        {"a.b", "mismatched input '<EOF>' expecting {',', ':', '(', '{', '=', NORMALSTRING, CHARSTRING, "
                "LONGSTRING}"},
        {"x =", "mismatched input '<EOF>' expecting {'function', 'nil', 'false', 'true', 'not', '...', '(', "
                "'{', '-', "
                "'#', '~', NAME, NORMALSTRING, CHARSTRING, LONGSTRING, INT, HEX, FLOAT, HEX_FLOAT}"},
    };
    for (const auto& c : cases) {
        Parsed parsed(c.text);
        EXPECT_EQ(parsed.listener.messages, std::vector<std::string>{c.expecting}) << c.text;
        EXPECT_EQ(parsed.listener.offendingTypes, std::vector<size_t>{size_t(antlr4::Token::EOF)}) << c.text;
    }
}

TEST(LuaParser, ExpressionGrouping) {
    // These rows fix which operator binds tighter: '^' and '..' group to the right, '-' to the
    // left. '|' is looser than '==' but tighter than 'or', and '&' does not bind tighter than '|'.
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"1 + 2 * 3", "(1 + (2 * 3))"},
        {"2 ^ 3 ^ 2", "(2 ^ (3 ^ 2))"},
        {"-x ^ 2", "(- (x ^ 2))"},
        {"not a == b", "((not a) == b)"},
        {"2 ^ -3", "(2 ^ (- 3))"},
        {"a .. b .. c", "(a .. (b .. c))"},
        {"a or b and c", "(a or (b and c))"},
        {"a == b | c", "((a == b) | c)"},
        {"a | b & c", "((a | b) & c)"},
        {"a | b or c", "(a | (b or c))"},
        {"a - b - c", "((a - b) - c)"},
    };
    for (const auto& c : cases) {
        // A bare expression is no Lua statement, so each case is parsed as the value of a return
        // and read back from there.
        Parsed parsed(std::string("return ") + c.text);
        EXPECT_TRUE(parsed.listener.messages.empty()) << c.text;
        EXPECT_EQ(Shape(parsed.chunk->block()->retstat()->explist()->exp(0)), c.shape) << c.text;
    }
}

} // namespace
