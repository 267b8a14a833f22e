// Hand-written base of the generated lexers: lexes with a CachedLexerSimulator and its token
// loop in place of the runtime's, which give the same tokens at less cost.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "antlr4-runtime.h"
#include "script/grammar/CachedLexerSimulator.h"

class CachedLexer : public antlr4::Lexer {
public:
    explicit CachedLexer(antlr4::CharStream* input) : antlr4::Lexer(input) {}

    std::unique_ptr<antlr4::Token> nextToken() override;

    // Every token asks for both when it is made: the runtime's versions find the simulator
    // with a dynamic_cast.
    size_t getLine() const override;
    size_t getCharPositionInLine() override;

    // The token loop starts every token with no text of its own; it is cleared only when an
    // action gave one.
    void setText(const std::string& text) override;
    void ClearText();

protected:
    // The simulator that replaces the runtime's before the first token, over the generated
    // lexer's shared tables. A grammar with shortcuts of its own gives a subclass.
    virtual CachedLexerSimulator* MakeSimulator();

private:
    // Owned by the runtime's lexer as its interpreter.
    CachedLexerSimulator* simulator = nullptr;
    bool textGiven = false;
};
