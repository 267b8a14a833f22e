// The Lua parser's error listener.
#include "script/luascope/LuaErrorListener.h"

void LuaErrorListener::syntaxError(antlr4::Recognizer*, antlr4::Token* offendingSymbol, size_t, size_t,
                                   const std::string& message, std::exception_ptr) {
    // The offending token's index serves as both start and stop. Without a token, or with one that
    // has no index, both stay at -1.
    int32_t index = -1;
    if (offendingSymbol != nullptr && offendingSymbol->getTokenIndex() != INVALID_INDEX)
        index = static_cast<int32_t>(offendingSymbol->getTokenIndex());
    diagnostics.push_back(LuaDiagnostic{message, 0, index, index});
}
