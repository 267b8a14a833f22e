// Hand-written base of the generated Orvex lexer.
#include "script/orvex/OrvexBaseLexer.h"

namespace {

// Types of the tokens that end an operand ('--', '++', 'null', 'false', 'true', ')', '}',
// names and numbers, and the brace that closes an interpolation's format part).
constexpr size_t operandEndTypes[] = {29, 31, 58, 59, 60, 91, 92, 93, 94, 95, 96, 97, 115};

} // namespace

std::unique_ptr<antlr4::Token> OrvexBaseLexer::nextToken() {
    std::unique_ptr<antlr4::Token> next = CachedLexer::nextToken();
    if (next->getChannel() == antlr4::Token::DEFAULT_CHANNEL) {
        hasPrevToken = true;
        prevTokenType = next->getType();
    }
    return next;
}

bool OrvexBaseLexer::RegexAllowed() const {
    return !hasPrevToken || !EndsOperand(prevTokenType);
}

bool OrvexBaseLexer::EndsOperand(size_t type) {
    for (size_t operandEnd : operandEndTypes)
        if (type == operandEnd) return true;
    return false;
}
