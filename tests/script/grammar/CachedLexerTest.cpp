// The shared lexer base and simulator lex exactly as the runtime's own loop and simulator: the
// same tokens (type, channel, byte range, line, column, text, index) and the same recognition
// errors, on a table of sources and on real files whole, with bytes deleted and with invalid
// bytes inserted; from a cleared DFA and from a warm one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/Utf8CharStream.h"
#include "tests/script/grammar/SampleLuaFiles.h"

namespace {

class ErrorLines : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t line, size_t column,
                     const std::string& message, std::exception_ptr) override {
        lines.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    std::vector<std::string> lines;
};

struct LexResult {
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

std::string Describe(const antlr4::Token& token) {
    return std::to_string(token.getTokenIndex()) + " " + std::to_string(token.getType()) + " ch" +
           std::to_string(token.getChannel()) + " " + std::to_string(token.getStartIndex()) + "-" +
           std::to_string(token.getStopIndex()) + " " + std::to_string(token.getLine()) + ":" +
           std::to_string(token.getCharPositionInLine()) + " [" + token.getText() + "]";
}

// runtime: the runtime's own token loop and simulator, numbered and with texts as LexAllTokens
// does; otherwise LexAllTokens through the lexer's shared base. cold: the shared DFA is cleared
// first, so every edge is computed during this lex.
LexResult LexLua(const std::string& text, bool runtime, bool cold) {
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    if (cold) lexer.getInterpreter<antlr4::atn::LexerATNSimulator>()->clearDFA();
    lexer.removeErrorListeners();
    ErrorLines listener;
    lexer.addErrorListener(&listener);
    LexResult result;
    if (runtime) {
        for (size_t index = 0;; index++) {
            std::unique_ptr<antlr4::Token> token = lexer.antlr4::Lexer::nextToken();
            auto* common = static_cast<antlr4::CommonToken*>(token.get());
            common->setTokenIndex(index);
            common->setText(token->getText());
            result.tokens.push_back(Describe(*token));
            if (token->getType() == antlr4::Token::EOF) break;
        }
    } else {
        for (const auto& token : LexAllTokens(lexer))
            result.tokens.push_back(Describe(*token));
    }
    result.errors = listener.lines;
    return result;
}

void ExpectSameAsRuntime(const std::string& text) {
    for (bool cold : {true, false}) {
        SCOPED_TRACE(cold ? "from a cleared DFA" : "from a warm DFA");
        const LexResult cached = LexLua(text, false, cold);
        const LexResult runtime = LexLua(text, true, false);
        EXPECT_EQ(cached.tokens, runtime.tokens);
        EXPECT_EQ(cached.errors, runtime.errors);
    }
}

TEST(CachedLexer, LexesAsTheRuntimeDoes) {
    const std::string sources[] = {
        "",
        "local x <const> = 5\nreturn x // 2 ~= ~x",
        "--[==[ x ]] y ]==] z --[=x to the end\ny -- last",
        "#!/usr/bin/lua\nx\n#!again",
        "s = \"unterminated",
        "s = 'unterminated\nx = 1",
        "--[[ unterminated long comment\nx = 1",
        "[==[ unterminated long string ]=]",
        "s = \"\\q\" t = \"\\300\" u = \"\\u{48}\\x41\\z\"",
        "a\vb \v c",
        "3abc 0xg 0x1p4 1e+ .5 3. 0x.8",
        "s = '\xff\xfe' -- \xc3 alone\n\x80 t = 1",
        "x = 1 \xe2\x82 y = 2 \xf0\x9f\x98",
        // Characters past ASCII, repeated so that kept edges are taken again.
        "-- äöü äöü éé €€ 😀😀\nlocal s = \"äöü äöü éé €€\" .. 'ß ß' .. [[ü ü]]",
        "n = ä ä 😀",
        "t = {a = 1; b = 2,} ::l:: goto l ... .. . :: : () [] {} <= >= == = < > + - * / % & | << >> # ^",
        "\r\n\r\nx\r\n-- c\r\ny \f z",
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        ExpectSameAsRuntime(source);
    }
    // The table holds recognition errors: a lexer that reported none would pass on clean text.
    EXPECT_FALSE(LexLua(sources[9], false, false).errors.empty());
}

TEST(CachedLexer, RealFilesWithBytesDeletedOrInsertedLexAsTheRuntimeDoes) {
    const std::vector<std::string> files = SampleLuaFiles();
    ASSERT_GE(files.size(), 40u)
        << "lua-penlight, luarocks and lua-socket are installed by tools/install-deps.sh";
    std::mt19937 random(82);
    const char invalid[] = {'\xff', '\x80', '\xc3', '\xe2', '\xf0'};
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        if (text.empty()) continue;
        std::vector<std::string> texts{text};
        // A deleted byte may open a string or comment that now runs to the end.
        for (int round = 0; round < 2; round++) {
            std::string mutated = text;
            mutated.erase(std::uniform_int_distribution<size_t>(0, mutated.size() - 1)(random), 1);
            texts.push_back(mutated);
        }
        std::string broken = text;
        for (int round = 0; round < 3; round++)
            broken.insert(std::uniform_int_distribution<size_t>(0, broken.size())(random), 1,
                          invalid[std::uniform_int_distribution<size_t>(0, sizeof invalid - 1)(random)]);
        texts.push_back(broken);
        for (size_t i = 0; i < texts.size(); i++) {
            SCOPED_TRACE(file + " variant " + std::to_string(i));
            const LexResult cached = LexLua(texts[i], false, false);
            const LexResult runtime = LexLua(texts[i], true, false);
            EXPECT_EQ(cached.tokens, runtime.tokens);
            EXPECT_EQ(cached.errors, runtime.errors);
        }
    }
}

} // namespace
