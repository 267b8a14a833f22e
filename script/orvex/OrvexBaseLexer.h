// Hand-written base of the generated Orvex lexer: remembers the last token of the default
// channel, which decides whether a '/' may start a regular-expression literal, and lexes with
// its own simulator (OrvexLexerSimulator) through the shared lexer base.
#pragma once

#include <cstddef>
#include <memory>

#include "antlr4-runtime.h"
#include "script/grammar/CachedLexer.h"

class OrvexBaseLexer : public CachedLexer {
public:
    explicit OrvexBaseLexer(antlr4::CharStream* input) : CachedLexer(input) {}

    std::unique_ptr<antlr4::Token> nextToken() override;

    // A regular expression may follow anything but an operand.
    bool RegexAllowed() const;
    // Tokens of this type end an operand.
    static bool EndsOperand(size_t type);

    // The innermost open string literal is verbatim.
    virtual bool InVerbatim() const = 0;

protected:
    bool hasPrevToken = false;
    size_t prevTokenType = 0;
};
