// Hand-written base of the generated lexers.
#include "script/grammar/CachedLexer.h"

// Puts a CachedLexerSimulator in the place of the runtime's at the first nextToken; until then,
// line and column come from the runtime's lexer.
CachedLexerSimulator* CachedLexer::MakeSimulator() {
    auto* runtime = getInterpreter<antlr4::atn::LexerATNSimulator>();
    return new CachedLexerSimulator(this, runtime->atn, runtime->_decisionToDFA, runtime->getSharedContextCache());
}

std::unique_ptr<antlr4::Token> CachedLexer::nextToken() {
    if (simulator == nullptr) {
        simulator = MakeSimulator();
        // MakeSimulator and copyState both read the old simulator, so it can be deleted only after
        // them.
        simulator->copyState(getInterpreter<antlr4::atn::LexerATNSimulator>());
        delete _interpreter;
        _interpreter = simulator;
    }
    return simulator->NextToken();
}

size_t CachedLexer::getLine() const {
    return simulator != nullptr ? simulator->getLine() : antlr4::Lexer::getLine();
}

size_t CachedLexer::getCharPositionInLine() {
    return simulator != nullptr ? simulator->getCharPositionInLine() : antlr4::Lexer::getCharPositionInLine();
}

void CachedLexer::setText(const std::string& text) {
    // An empty text resets the flag, so ClearText does nothing until the next text is given.
    textGiven = !text.empty();
    antlr4::Lexer::setText(text);
}

void CachedLexer::ClearText() {
    if (textGiven) setText(std::string());
}
