// The in-place sync strategy and the cached parser simulator work exactly as the runtime's own
// on the Lua grammar: the same trees and the same messages, for valid text and for text with
// syntax errors of several kinds, and on a sample of real files with one token deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/Utf8CharStream.h"
#include "tests/script/grammar/SampleLuaFiles.h"

namespace {

// Parses each text twice, once with the runtime's own simulator and error strategy and once with
// the replacements, and expects equal trees and equal messages. ParseLua does one such run and
// returns strings; lexing and prediction mode are the same in both, so a difference points at the
// replaced parts. One test feeds it a table of valid and faulty snippets, the other real files,
// whole and with a token blanked out.
class ShortcutMessages : public antlr4::BaseErrorListener {
public:
    // The position is part of each entry, so the same message reported at another token counts as
    // a difference.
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
    // Lexer errors are silenced and not collected, so the messages compared are the parser's
    // alone.
    lexer.removeErrorListeners();
    TTokenStream::TokenList tokens = LexAllTokens(lexer);
    TTokenStream stream(tokens, &lexer);
    LuaParser parser(&stream);
    if (shortcuts) {
        CachedParserSimulator::Install(parser);
        parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
    }
    // Set after the block above, so the mode reaches whichever simulator the parser ends up with.
    // SLL can reject input that full LL accepts, so the two runs are comparable only in the same
    // mode.
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::SLL);
    ShortcutMessages listener;
    parser.removeErrorListeners();
    parser.addErrorListener(&listener);
    antlr4::ParserRuleContext* root = parser.chunk();
    // The tree is turned into text while the parser that owns its nodes is still alive.
    return ShortcutResult{root->toStringTree(&parser), listener.messages};
}

TEST(LuaParserShortcuts, ParseAsTheRuntimeDoes) {
    // The entry at index 4, the elseif without a condition, is used again after the loop as a text
    // known to give errors, so keep its place when adding entries.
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

TEST(LuaParserShortcuts, RealFilesWithATokenDeletedParseAsTheRuntimeDoes) {
    const std::vector<std::string> files = SampleLuaFiles();
    ASSERT_GE(files.size(), 40u)
        << "lua-penlight, luarocks and lua-socket are installed by tools/install-deps.sh";
    // With a fixed seed and the same file list, a rerun deletes the same tokens, so a failure
    // repeats.
    std::mt19937 random(82);
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        Utf8CharStream input(text);
        LuaLexer lexer(&input);
        lexer.removeErrorListeners();
        const TTokenStream::TokenList tokens = LexAllTokens(lexer);
        // These pointers refer into tokens, which must outlive them. Hidden tokens are left out
        // because the parser does not see them, and end of file because it has no text to delete.
        std::vector<const antlr4::Token*> code;
        for (const auto& token : tokens)
            if (token->getChannel() == antlr4::Token::DEFAULT_CHANNEL &&
                token->getType() != antlr4::Token::EOF)
                code.push_back(token.get());
        std::vector<std::string> texts{text};
        // Without the check for an empty list, as from a file of comments alone, size() - 1 would
        // wrap around.
        for (int round = 0; round < 2 && !code.empty(); round++) {
            const antlr4::Token* gone =
                code[std::uniform_int_distribution<size_t>(0, code.size() - 1)(random)];
            // Each round starts from the unchanged text, the only one the token positions fit.
            std::string mutated = text;
            // A space takes the token's place so that its neighbours do not merge: a=b becomes "a
            // b", not the name ab. The stop index is inclusive, hence the + 1.
            mutated.replace(gone->getStartIndex(), gone->getStopIndex() + 1 - gone->getStartIndex(), " ");
            texts.push_back(mutated);
        }
        for (size_t i = 0; i < texts.size(); i++) {
            SCOPED_TRACE(file + (i == 0 ? "" : " with token deletion " + std::to_string(i)));
            ShortcutResult runtime = ParseLua(texts[i], false);
            ShortcutResult shortcut = ParseLua(texts[i], true);
            EXPECT_EQ(shortcut.tree, runtime.tree);
            EXPECT_EQ(shortcut.messages, runtime.messages);
        }
    }
}

} // namespace
