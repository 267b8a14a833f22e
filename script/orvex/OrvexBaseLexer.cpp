// Hand-written base of the generated Orvex lexer.
#include "script/orvex/OrvexBaseLexer.h"

namespace {

// Types of the tokens that end an operand ('--', '++', 'null', 'false', 'true', ')', '}',
// names and numbers, and the brace that closes an interpolation's format part).
constexpr size_t operandEndTypes[] = {29, 31, 58, 59, 60, 91, 92, 93, 94, 95, 96, 97, 115};

} // namespace

std::unique_ptr<antlr4::Token> OrvexBaseLexer::nextToken() {
    if (!simulatorMade) {
        simulatorMade = true;
        antlr4::atn::LexerATNSimulator* simulator = MakeSimulator();
        simulator->copyState(getInterpreter<antlr4::atn::LexerATNSimulator>());
        delete _interpreter;
        _interpreter = simulator;
    }
    std::unique_ptr<antlr4::Token> token = antlr4::Lexer::nextToken();
    if (token->getChannel() == antlr4::Token::DEFAULT_CHANNEL) {
        hasPrevToken = true;
        prevTokenType = token->getType();
    }
    return token;
}

bool OrvexBaseLexer::RegexAllowed() const {
    if (!hasPrevToken) return true;
    for (size_t type : operandEndTypes)
        if (prevTokenType == type) return false;
    return true;
}
