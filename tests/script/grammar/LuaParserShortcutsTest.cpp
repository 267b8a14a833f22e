// The in-place sync strategy and the cached parser simulator work exactly as the runtime's own
// on the Lua grammar: the same trees and the same messages, for valid text and for text with
// syntax errors of several kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/Utf8CharStream.h"

namespace {

class ShortcutMessages : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t line, size_t column,
                     const std::string& message, std::exception_ptr) override {
        messages.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    std::vector<std::string> messages;
};

struct ShortcutResult {
    std::string tree;
    std::vector<std::string> messages;
};

ShortcutResult ParseLua(const std::string& text, bool shortcuts) {
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    lexer.removeErrorListeners();
    TTokenStream::TokenList tokens = LexAllTokens(lexer);
    TTokenStream stream(tokens, &lexer);
    LuaParser parser(&stream);
    if (shortcuts) {
        CachedParserSimulator::Install(parser);
        parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
    }
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::SLL);
    ShortcutMessages listener;
    parser.removeErrorListeners();
    parser.addErrorListener(&listener);
    antlr4::ParserRuleContext* root = parser.chunk();
    return ShortcutResult{root->toStringTree(&parser), listener.messages};
}

TEST(LuaParserShortcuts, ParseAsTheRuntimeDoes) {
    const char* const sources[] = {
        "local a <const>, b = 1, 2\nfor i = 1, 10 do t[i] = i ^ 2 end",
        "function a.b.c:m(x, ...) return x .. ... end",
        "local t = {1, x = 2; [3] = 4, f = function() end,}",
        "return 1 x = 2",
        "if x then y = 1 elseif then z = 2 end",
        "while x do local = 1 end",
        "for k, v in pairs(t) do print(k v) end",
        "local function f(a, b c) end",
        "t = {1, 2,, 3}",
        "x = ",
        "f",
        "::top:: goto top goto",
        "repeat x = x + 1 until",
        "a.b:c(1)(2).d = -x ^ 2 == y | z or w",
        ")) end end (",
        "",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        ShortcutResult runtime = ParseLua(source, false);
        ShortcutResult shortcut = ParseLua(source, true);
        EXPECT_EQ(shortcut.tree, runtime.tree);
        EXPECT_EQ(shortcut.messages, runtime.messages);
    }
    // The table holds errors: shortcuts that never recovered would pass on valid text alone.
    EXPECT_FALSE(ParseLua(sources[4], true).messages.empty());
}

} // namespace
