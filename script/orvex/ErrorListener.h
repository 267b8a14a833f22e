// Collects the syntax errors of one Orvex parse: logs each with its source line and a marker
// under the offending column, and records it in the diagnostics of the compilation (the list
// that the compiler's check context holds; the parser sits below the compiler).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "antlr4-runtime.h"
#include "script/orvex/Diagnostic.h"

class ErrorListener : public antlr4::BaseErrorListener {
public:
    ErrorListener(std::string sourceText, std::vector<Diagnostic>* diagnostics);

    void syntaxError(antlr4::Recognizer* recognizer, antlr4::Token* offendingSymbol, size_t line,
                     size_t charPositionInLine, const std::string& msg, std::exception_ptr e) override;

    bool HasErrors() const { return hasErrors; }
    // The line of the first syntax error; 0 while there is none.
    int32_t FirstErrorLine() const { return firstErrorLine; }

private:
    void BuildLineEnds();
    std::string LineText(size_t line) const;

    std::vector<Diagnostic>* diagnostics;
    bool hasErrors = false;
    std::string sourceText;
    int32_t firstErrorLine = 0;
    // Offsets of the line feeds of the text up to its first zero byte; built on the first error.
    std::vector<int32_t> lineEnds;
    size_t scannedLength = 0; // where the scan stopped: the first zero byte or the end
    bool lineEndsBuilt = false;
};
