// LuaScriptTree: one analysis of a Lua script: its complete token list, the parser's syntax
// errors and the (unresolved) scope tree, made under the recognisers' lock. A script nested
// deeper than the limit gets one diagnostic and no tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/grammar/TTokenStream.h"
#include "script/luascope/LNode.h"
#include "script/luascope/LuaErrorListener.h"

struct LuaScriptTree {
    TTokenStream::TokenList tokens;
    std::vector<LuaDiagnostic> diagnostics;
    // Null when the script nests too deeply.
    std::unique_ptr<LScopeNode> root;
};

// Lexes, parses (SLL) and builds the scope tree. The runtime may still throw on exhaustion;
// callers that must not fail catch.
LuaScriptTree BuildLuaScriptTree(const std::string& text);

// The complete token list of a script, under the recognisers' lock.
TTokenStream::TokenList LexLuaScript(const std::string& text);
