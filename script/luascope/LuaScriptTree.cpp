// One lex, parse and scope-tree build of a Lua script.
#include "script/luascope/LuaScriptTree.h"

#include <memory>

#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/LuaLexer.h"
#include "script/grammar/LuaNesting.h"
#include "script/grammar/LuaParser.h"
#include "script/grammar/ParseStackGuard.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/luascope/LuaLangVisitor.h"

namespace {

// Lexical errors show only through the tokens after them; nothing is printed.
TTokenStream::TokenList LexQuietly(LuaLexer& lexer) {
    lexer.removeErrorListeners();
    return LexAllTokens(lexer);
}

} // namespace

TTokenStream::TokenList LexLuaScript(const std::string& text) {
    std::lock_guard<std::mutex> lock(RecognizerMutex());
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    return LexQuietly(lexer);
}

LuaScriptTree BuildLuaScriptTree(const std::string& text) {
    LuaScriptTree tree;
    std::lock_guard<std::mutex> lock(RecognizerMutex());
    Utf8CharStream input(text);
    LuaLexer lexer(&input);
    tree.tokens = LexQuietly(lexer);
    if (LuaNestingDepth(tree.tokens) > kLuaNestingLimit) {
        tree.diagnostics.push_back(LuaDiagnostic{kLuaNestingTooDeep, 0, -1, -1});
        return tree;
    }
    TTokenStream stream(tree.tokens, &lexer);
    LuaParser parser(&stream);
    CachedParserSimulator::Install(parser);
    parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
    parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
        antlr4::atn::PredictionMode::SLL);
    // The console listener would print every error of every keystroke.
    parser.removeErrorListeners();
    LuaErrorListener listener;
    parser.addErrorListener(&listener);
    // The token measure above bounds the nesting; the frames of the parser and of the tree's
    // build are larger in some builds than the measure allows for, so their stack is watched.
    ParseStackGuard guard;
    parser.addParseListener(&guard);
    try {
        LuaParser::ChunkContext* chunk = parser.chunk();
        LuaLangVisitor visitor(&guard);
        chunk->accept(&visitor);
        tree.root = visitor.TakeRoot();
    } catch (const ParseStackGuard::TooDeep&) {
        tree.diagnostics.push_back(LuaDiagnostic{kLuaNestingTooDeep, 0, -1, -1});
        return tree;
    }
    tree.diagnostics = std::move(listener.diagnostics);
    return tree;
}
