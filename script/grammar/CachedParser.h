// Hand-written base of the generated parsers: enters and leaves rules as the runtime's parser
// does, without its dynamic_cast of the parent context at every rule entry and exit (a
// parser's contexts are all rule contexts).
#pragma once

#include "antlr4-runtime.h"

class CachedParser : public antlr4::Parser {
public:
    explicit CachedParser(antlr4::TokenStream* input) : antlr4::Parser(input) {}

    // The runtime's exitRule is not virtual: the generated rules, which call it unqualified,
    // find this one.
    void exitRule();

protected:
    void addContextToParseTree() override;
};
