// The Lua lexer: token types by name, hidden comments, recognition errors, and the generated
// tables.
#include <gtest/gtest.h>

#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/Utf8CharStream.h"

namespace {

// Runs the lexer over short Lua texts and compares the outcome with expected lists: tokens as
// "NAME:text" strings and recognition errors as bare messages. Table-like checks go through Lex,
// which sets up a stream, lexer and listener for one text and returns plain strings, so its result
// stays valid after they are gone. Tests that look at token indexes, byte positions or the
// end-of-file token build their own stream and lexer and keep both alive while they read the
// tokens. The last test pins the numbers and names in the lexer and parser tables.
class RecordingListener : public antlr4::BaseErrorListener {
public:
    // Line and column are dropped, so the expected values hold message text alone.
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t, size_t, const std::string& message,
                     std::exception_ptr) override {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

struct Lexed {
    // "NAME:text" per token, hidden ones marked with a leading '~', end of file left out.
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

Lexed Lex(const std::string& text) {
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    // The default listener prints to the console. Removal empties the whole list, so it has to
    // come before the recording listener is added.
    lexer.removeErrorListeners();
    RecordingListener listener;
    lexer.addErrorListener(&listener);
    Lexed result;
    for (const auto& token : LexAllTokens(lexer)) {
        // The token list ends with an end-of-file token; skipping it lets empty text compare equal
        // to an empty list.
        if (token->getType() == antlr4::Token::EOF) continue;
        std::string name = std::string(lexer.getVocabulary().getSymbolicName(token->getType()));
        // The first colon is the separator: the token "::" of type T2 reads "T2:::", and a hidden
        // comment reads "~LINE_COMMENT:-- last".
        result.tokens.push_back((token->getChannel() == antlr4::Token::HIDDEN_CHANNEL ? "~" : "") + name +
                                ":" + token->getText());
    }
    result.errors = listener.messages;
    return result;
}

using Tokens = std::vector<std::string>;

// Many cases show where a match stops. In "0xg" no hex digit follows the x, so the lexer settles
// for INT 0 and goes on with the name xg. An unclosed "[[x" or "--[[x" falls apart into single
// brackets and minus signs without an error. A line comment's text takes in its newline, a
// shebang's does not, and a shebang also counts on a later line.
TEST(LuaLexer, TokenTable) {
    const struct {
        const char* text;
        Tokens tokens;
    } cases[] = {
        {"", {}},
        {"local x <const> = 5", {"TLOCAL:local", "NAME:x", "T17:<", "NAME:const", "T18:>", "TEQ:=", "INT:5"}},
        {"a//b", {"NAME:a", "T24://", "NAME:b"}},
        {"a~=b", {"NAME:a", "T15:~=", "NAME:b"}},
        {"~a", {"T31:~", "NAME:a"}},
        {"--[==[ x ]] y ]==] z", {"~COMMENT:--[==[ x ]] y ]==]", "NAME:z"}},
        {"--[=x to the end\ny", {"~LINE_COMMENT:--[=x to the end\n", "NAME:y"}},
        {"x -- last", {"NAME:x", "~LINE_COMMENT:-- last"}},
        {"#!/usr/bin/lua\nx", {"~SHEBANG:#!/usr/bin/lua", "NAME:x"}},
        {"a\nb\nc\nd\ne\nf\n#!/usr/bin/lua\nx",
         {"NAME:a", "NAME:b", "NAME:c", "NAME:d", "NAME:e", "NAME:f", "~SHEBANG:#!/usr/bin/lua", "NAME:x"}},
        {"and And and_", {"TAND:and", "NAME:And", "NAME:and_"}},
        {"3abc", {"INT:3", "NAME:abc"}},
        {"0xg", {"INT:0", "NAME:xg"}},
        {"3. 3.5e-2 0x1F 0x1.8p3 .5",
         {"FLOAT:3.", "FLOAT:3.5e-2", "HEX:0x1F", "HEX_FLOAT:0x1.8p3", "FLOAT:.5"}},
        {"\"\\300\"", {"NORMALSTRING:\"\\300\""}},
        {"'a\nb' [==[x]]y]==]", {"CHARSTRING:'a\nb'", "LONGSTRING:[==[x]]y]==]"}},
        {"... .. . :: :", {"T4:...", "T5:..", "T6:.", "T2:::", "T3::"}},
        {"[[x", {"T9:[", "T9:[", "NAME:x"}},
        {"--[[x", {"T20:-", "T20:-", "T9:[", "T9:[", "NAME:x"}},
    };
    for (const auto& c : cases) {
        Lexed lexed = Lex(c.text);
        EXPECT_EQ(lexed.tokens, c.tokens) << c.text;
        // Dropped text leaves no token, so a matching token list alone would not show that a
        // character was lost.
        EXPECT_TRUE(lexed.errors.empty()) << c.text;
    }
}

// Text that fits no token appears only in the message, and lexing goes on behind it: the vertical
// tab vanishes, yet a and b stay two names.
TEST(LuaLexer, RecognitionErrorsDropTextAndGoOn) {
    Lexed tab = Lex("a\vb");
    EXPECT_EQ(tab.tokens, (Tokens{"NAME:a", "NAME:b"}));
    EXPECT_EQ(tab.errors, (Tokens{"token recognition error at: '\v'"}));

    // The bad escape ends the string at the q; the closing quote then opens a new string that
    // runs to the end of the input.
    Lexed escape = Lex("\"\\q\" x");
    EXPECT_EQ(escape.errors.front(), "token recognition error at: '\"\\q'");
    EXPECT_EQ(escape.errors.size(), 2u);
    // The second error swallows the x along with the closing quote, so no token is left.
    EXPECT_TRUE(escape.tokens.empty());

    // A newline does not end a quoted string, as 'a\nb' in the table shows, so the search for the
    // closing quote takes in the y too and one error covers both lines.
    Lexed unterminated = Lex("x = \"abc\ny");
    EXPECT_EQ(unterminated.tokens, (Tokens{"NAME:x", "TEQ:="}));
    EXPECT_EQ(unterminated.errors.size(), 1u);
}

// The four tokens are a, the hidden comment, b and end of file. Hidden tokens take part in the
// numbering, so b has index 2.
TEST(LuaLexer, KeepsEndOfFileAndNumbersTokens) {
    Utf8CharStream input("a -- c\nb");
    LuaLexer lexer(&input);
    auto tokens = LexAllTokens(lexer);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens.back()->getType(), antlr4::Token::EOF);
    for (size_t i = 0; i < tokens.size(); i++)
        EXPECT_EQ(tokens[i]->getTokenIndex(), i);

    // Even empty input gives one token, so the list has a last element to read.
    Utf8CharStream empty("");
    LuaLexer emptyLexer(&empty);
    auto none = LexAllTokens(emptyLexer);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0]->getType(), antlr4::Token::EOF);
}

TEST(LuaLexer, InvalidUtf8ReadsAsReplacementWithByteIndexes) {
    // A stray byte in a comment, one in the code, and a two-byte letter before a name.
    const std::string text = "-- \xff\nx = '\xc3\xa4' \xfe y";
    // A comment accepts the stray byte and gives it back unchanged in its text. The stray byte
    // before y fits no token and causes the single error.
    Lexed lexed = Lex(text);
    EXPECT_EQ(lexed.tokens,
              (Tokens{"~LINE_COMMENT:-- \xff\n", "NAME:x", "TEQ:=", "CHARSTRING:'\xc3\xa4'", "NAME:y"}));
    EXPECT_EQ(lexed.errors.size(), 1u);

    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    lexer.removeErrorListeners();
    auto tokens = LexAllTokens(lexer);
    // End of file is last, so y is the one before it. Positions count bytes, as find does: y is at
    // byte 16, where a count of characters would say 15 because of the two-byte letter.
    const antlr4::Token* y = tokens[tokens.size() - 2].get();
    EXPECT_EQ(y->getStartIndex(), text.find('y'));
    EXPECT_EQ(y->getStopIndex(), text.find('y'));
    // Index 3, since the hidden comment is token 0. The literal covers bytes 9 to 12, with the
    // stop index on the closing quote itself.
    const antlr4::Token* literal = tokens[3].get();
    EXPECT_EQ(literal->getStartIndex(), text.find('\''));
    EXPECT_EQ(literal->getStopIndex(), text.rfind('\''));
}

TEST(LuaLexer, GeneratedTables) {
    Utf8CharStream input("");
    LuaLexer lexer(&input);
    // Rules can outnumber token types, because fragment rules have a name but produce no token.
    EXPECT_EQ(lexer.getRuleNames().size(), 76u);
    EXPECT_EQ(lexer.getGrammarFileName(), "LuaLexer.g4");
    const antlr4::dfa::Vocabulary& vocabulary = lexer.getVocabulary();
    EXPECT_EQ(vocabulary.getMaxTokenType(), 67u);
    const std::vector<std::pair<size_t, std::string>> types = {
        {LuaLexer::TSEMI, "TSEMI"},    {LuaLexer::TBREAK, "TBREAK"},
        {LuaLexer::TNOT, "TNOT"},      {LuaLexer::TCOMMA, "TCOMMA"},
        {LuaLexer::T2, "T2"},          {LuaLexer::T26, "T26"},
        {LuaLexer::T28, "T28"},        {LuaLexer::T32, "T32"},
        {LuaLexer::NAME, "NAME"},      {LuaLexer::HEX_FLOAT, "HEX_FLOAT"},
        {LuaLexer::SHEBANG, "SHEBANG"}};
    // Matched to types by position: types[2] is TNOT and must be 23. An entry added to one list
    // needs its partner at the same place in the other.
    const size_t numbers[] = {1, 2, 23, 24, 25, 50, 51, 55, 56, 63, 67};
    for (size_t i = 0; i < types.size(); i++) {
        EXPECT_EQ(types[i].first, numbers[i]);
        EXPECT_EQ(vocabulary.getSymbolicName(types[i].first), types[i].second);
    }
    EXPECT_EQ(vocabulary.getLiteralName(LuaLexer::T26), "'|'");
    // Token types start at 1, so slot 0 is a filler that lets a name be looked up by its type
    // number.
    EXPECT_EQ(lexer.getTokenNames().at(0), "<INVALID>");
    EXPECT_EQ(lexer.getTokenNames().at(LuaLexer::NAME), "NAME");
    // The parser compares the type numbers the lexer gives out, so both classes must agree on
    // them. SHEBANG has the highest number, 67, so a type added or removed before it in only one
    // class shows here.
    EXPECT_EQ(size_t(LuaParser::SHEBANG), size_t(LuaLexer::SHEBANG));

    // Nothing is parsed; the parser only needs a stream to be constructed.
    antlr4::CommonTokenStream stream(&lexer);
    LuaParser parser(&stream);
    // A rule's position in this list is its rule index, so the order matters as much as the names.
    const std::vector<std::string> rules = {"chunk",
                                            "block",
                                            "stat",
                                            "attnamelist",
                                            "attrib",
                                            "retstat",
                                            "label",
                                            "funcname",
                                            "varlist",
                                            "namelist",
                                            "explist",
                                            "exp",
                                            "prefixexp",
                                            "functioncall",
                                            "varOrExp",
                                            "var_",
                                            "varSuffix",
                                            "nameAndArgs",
                                            "args",
                                            "functiondef",
                                            "funcbody",
                                            "parlist",
                                            "tableconstructor",
                                            "fieldlist",
                                            "field",
                                            "fieldsep",
                                            "operatorOr",
                                            "operatorAnd",
                                            "operatorComparison",
                                            "operatorStrcat",
                                            "operatorAddSub",
                                            "operatorMulDivMod",
                                            "operatorBitwise",
                                            "operatorUnary",
                                            "operatorPower",
                                            "number",
                                            "string"};
    EXPECT_EQ(parser.getRuleNames(), rules);
    EXPECT_EQ(parser.getGrammarFileName(), "LuaParser.g4");
}

} // namespace
