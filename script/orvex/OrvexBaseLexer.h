// Hand-written base of the generated Orvex lexer: remembers the last token of the default
// channel, which decides whether a '/' may start a regular-expression literal.
#pragma once

#include <cstddef>
#include <memory>

#include "antlr4-runtime.h"

class OrvexBaseLexer : public antlr4::Lexer {
public:
    explicit OrvexBaseLexer(antlr4::CharStream* input) : antlr4::Lexer(input) {}

    std::unique_ptr<antlr4::Token> nextToken() override;

    // A regular expression may follow anything but an operand.
    bool RegexAllowed() const;

protected:
    bool hasPrevToken = false;
    size_t prevTokenType = 0;
};
