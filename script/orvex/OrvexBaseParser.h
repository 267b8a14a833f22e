// Hand-written base of the generated Orvex parser: the shared parser base's cheaper rule entry,
// exit and token consumption, and, when asked for, a guard that stops a parse before its
// recursion (brackets, prefix operators, lambdas) uses up the stack. The frames of the rules are
// large, so the stack left is measured at each rule entry, not the depth.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "antlr4-runtime.h"
#include "script/grammar/CachedParser.h"

struct NestingTooDeep : std::runtime_error {
    NestingTooDeep() : std::runtime_error("nesting too deep") {}
};

class OrvexBaseParser : public CachedParser {
public:
    explicit OrvexBaseParser(antlr4::TokenStream* input) : CachedParser(input) {}

    // From now on a rule entered more than 4 MB of stack below the caller, or within 1 MB of
    // the end of the thread's stack, throws NestingTooDeep.
    void GuardStack();

    void enterRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex) override;
    void enterRecursionRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex,
                            int precedence) override;
    using antlr4::Parser::enterRecursionRule;

private:
    void CheckStack() const;

    uintptr_t top = 0;    // where the guarded parse began; 0 while unguarded
    uintptr_t bottom = 0; // the lowest address of the thread's stack, 0 when unknown
};
