// LuaErrorListener: collects the Lua parser's syntax errors as diagnostic records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "antlr4-runtime.h"

struct LuaDiagnostic {
    std::string message;
    // 1 error, any other value warning.
    int32_t kind = 0;
    // Token indexes; -1 when unusable.
    int32_t start = -1;
    int32_t stop = -1;
};

class LuaErrorListener : public antlr4::BaseErrorListener {
public:
    void syntaxError(antlr4::Recognizer* recognizer, antlr4::Token* offendingSymbol, size_t line,
                     size_t column, const std::string& message, std::exception_ptr error) override;

    std::vector<LuaDiagnostic> diagnostics;
};
