// Syntax error reporting of the Orvex parser.
#include "script/orvex/ErrorListener.h"

#include <algorithm>
#include <utility>

#include "platform/MessageLog.h"
#include "platform/wxString.h"

// Turns each syntax error the parser reports into an entry of the caller's diagnostics list and,
// when info logging is on, a log message with the source line and a marker. The line table behind
// that message is built on the first error and reused. The list is borrowed and may be null.
ErrorListener::ErrorListener(std::string sourceText, std::vector<Diagnostic>* diagnostics)
    : diagnostics(diagnostics), sourceText(std::move(sourceText)) {}

void ErrorListener::BuildLineEnds() {
    lineEndsBuilt = true;
    size_t i = 0;
    for (; i < sourceText.size() && sourceText[i] != '\0'; ++i)
        if (sourceText[i] == '\n') lineEnds.push_back(static_cast<int32_t>(i));
    scannedLength = i;
}

// Line k runs from after the (k-1)-th line feed to the k-th one or the end of the scanned text.
std::string ErrorListener::LineText(size_t line) const {
    size_t begin = line == 1 ? 0 : static_cast<size_t>(lineEnds[line - 2]) + 1;
    size_t end = line <= lineEnds.size() ? static_cast<size_t>(lineEnds[line - 1]) : scannedLength;
    return sourceText.substr(begin, end - begin);
}

void ErrorListener::syntaxError(antlr4::Recognizer*, antlr4::Token* offendingSymbol, size_t line,
                                size_t charPositionInLine, const std::string& msg, std::exception_ptr) {
    // Zero means no error yet, so later errors leave it alone.
    if (firstErrorLine == 0) firstErrorLine = static_cast<int32_t>(line);
    if (!lineEndsBuilt) BuildLineEnds();
    hasErrors = true;

    // N line feeds make N + 1 lines; LineText indexes the table without checks and relies on this
    // test.
    bool lineExists = line >= 1 && line <= lineEnds.size() + 1;
    if (lineExists && LogLevelEnabled(LOG_INFO)) {
        std::string text = LineText(line);
        // A tab before the error column counts as four columns.
        size_t scanned = std::min(charPositionInLine, text.size());
        size_t tabs = std::count(text.begin(), text.begin() + scanned, '\t');
        size_t column = charPositionInLine + 3 * tabs;
        std::string marker(column, ' ');
        if (column != text.size() + 1) marker += '#';
        LogPrintf(LOG_INFO, u"line %d: %s:\n%s\n%s", static_cast<int32_t>(line), Utf8ToWxString(msg),
                  Utf8ToWxString(text), Utf8ToWxString(marker));
    }

    // Errors without a token carry -1 as their position.
    int32_t tokenIndex = offendingSymbol ? static_cast<int32_t>(offendingSymbol->getTokenIndex()) : -1;
    if (diagnostics) diagnostics->push_back(Diagnostic{msg, 0, tokenIndex, tokenIndex});
}
