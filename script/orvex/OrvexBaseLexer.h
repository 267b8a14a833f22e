// Hand-written base of the generated Orvex lexer: remembers the last token of the default
// channel, which decides whether a '/' may start a regular-expression literal, and lexes with
// its own simulator (OrvexLexerSimulator) and token loop.
#pragma once

#include <cstddef>
#include <memory>

#include "antlr4-runtime.h"

class OrvexBaseLexer : public antlr4::Lexer {
public:
    explicit OrvexBaseLexer(antlr4::CharStream* input) : antlr4::Lexer(input) {}

    std::unique_ptr<antlr4::Token> nextToken() override;

    // Every token asks for both when it is made: the runtime's versions find the simulator
    // with a dynamic_cast.
    size_t getLine() const override;
    size_t getCharPositionInLine() override;

    // A regular expression may follow anything but an operand.
    bool RegexAllowed() const;

    // The innermost open string literal is verbatim.
    virtual bool InVerbatim() const = 0;

protected:
    // The generated lexer's simulator with its shared tables, made by the generated members
    // (they own the tables); it replaces the runtime's before the first token.
    virtual antlr4::atn::LexerATNSimulator* MakeSimulator() = 0;

    bool hasPrevToken = false;
    size_t prevTokenType = 0;

private:
    std::unique_ptr<antlr4::Token> NextRuntimeToken();

    // Owned by the runtime's lexer as its interpreter.
    antlr4::atn::LexerATNSimulator* simulator = nullptr;
};
