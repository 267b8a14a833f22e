// Hand-written base of the generated parsers: enters and leaves rules and consumes tokens as the
// runtime's parser does, without its dynamic_cast of the parent context at every rule entry and
// exit (a parser's contexts are all rule contexts), and with room for three children made at a
// context's first child (the smallest heap block holds three), so that most contexts never
// grow their list of children.
#pragma once

#include "antlr4-runtime.h"

class CachedParser : public antlr4::Parser {
public:
    explicit CachedParser(antlr4::TokenStream* input) : antlr4::Parser(input) {}

    // The runtime's exitRule is not virtual: the generated rules, which call it unqualified,
    // find this one.
    void exitRule();

    antlr4::Token* consume() override;

protected:
    void addContextToParseTree() override;
};
