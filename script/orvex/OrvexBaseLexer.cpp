// Hand-written base of the generated Orvex lexer.
#include "script/orvex/OrvexBaseLexer.h"

namespace {

// Types of the tokens that end an operand ('--', '++', 'null', 'false', 'true', ')', '}',
// names and numbers, and the brace that closes an interpolation's format part).
constexpr size_t operandEndTypes[] = {29, 31, 58, 59, 60, 91, 92, 93, 94, 95, 96, 97, 115};

// Releases the mark that keeps the token's text in the stream.
struct MarkRelease {
    antlr4::CharStream* input;
    ssize_t marker;
    ~MarkRelease() { input->release(marker); }
};

} // namespace

// The runtime's token loop, calling the simulator directly: the runtime looks it up with a
// dynamic_cast three times per token.
std::unique_ptr<antlr4::Token> OrvexBaseLexer::NextRuntimeToken() {
    MarkRelease release{_input, _input->mark()};
    for (;;) {
        if (hitEOF) {
            emitEOF();
            return std::move(token);
        }
        token.reset();
        channel = antlr4::Token::DEFAULT_CHANNEL;
        tokenStartCharIndex = _input->index();
        tokenStartCharPositionInLine = simulator->getCharPositionInLine();
        tokenStartLine = simulator->getLine();
        _text = "";
        do {
            type = antlr4::Token::INVALID_TYPE;
            size_t matched;
            try {
                matched = simulator->match(_input, mode);
            } catch (antlr4::LexerNoViableAltException& e) {
                notifyListeners(e);
                recover(e);
                matched = SKIP;
            }
            if (_input->LA(1) == antlr4::Token::EOF) hitEOF = true;
            if (type == antlr4::Token::INVALID_TYPE) type = matched;
        } while (type == MORE);
        if (type == SKIP) continue;
        if (token == nullptr) emit();
        return std::move(token);
    }
}

std::unique_ptr<antlr4::Token> OrvexBaseLexer::nextToken() {
    if (simulator == nullptr) {
        simulator = MakeSimulator();
        simulator->copyState(getInterpreter<antlr4::atn::LexerATNSimulator>());
        delete _interpreter;
        _interpreter = simulator;
    }
    std::unique_ptr<antlr4::Token> next = NextRuntimeToken();
    if (next->getChannel() == antlr4::Token::DEFAULT_CHANNEL) {
        hasPrevToken = true;
        prevTokenType = next->getType();
    }
    return next;
}

size_t OrvexBaseLexer::getLine() const {
    return simulator != nullptr ? simulator->getLine() : antlr4::Lexer::getLine();
}

size_t OrvexBaseLexer::getCharPositionInLine() {
    return simulator != nullptr ? simulator->getCharPositionInLine() : antlr4::Lexer::getCharPositionInLine();
}

bool OrvexBaseLexer::RegexAllowed() const {
    if (!hasPrevToken) return true;
    for (size_t type : operandEndTypes)
        if (prevTokenType == type) return false;
    return true;
}
