// Hand-written base of the generated Orvex parser: the shared parser base's cheaper rule entry,
// exit and token consumption, and, when asked for, a guard that stops a parse before its
// recursion (brackets, prefix operators, lambdas) uses up the stack. The frames of the rules are
// large, so the stack left is measured at each rule entry; the depth of open rules may be
// bounded too. The guard sits in the rule entry rather than in a parse listener: a listener
// makes every rule entry and exit and every token go through the runtime's slower paths.
#pragma once

#include <cstdint>
#include <functional>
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
    // the end of the thread's stack, throws NestingTooDeep; with maxRuleDepth, so does a rule
    // entered inside more open rules than that (a left-recursive rule's loop is one).
    void GuardStack(int maxRuleDepth = 0);

    void enterRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex) override;
    void enterRecursionRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex,
                            int precedence) override;
    using antlr4::Parser::enterRecursionRule;

    // From now on (until set to none) action sees each context of the rule as the parser leaves
    // it, outside an exception's unwinding: a walker can read the finished subtree while it is
    // still in the cache. The generated rules, which call exitRule unqualified, find this one.
    void SetExitAction(size_t ruleIndex, std::function<void(antlr4::ParserRuleContext*)> action);
    void exitRule();

    // Throws NestingTooDeep as a guarded rule entry does; with no context entered, for the stack
    // alone (for a parser that builds this parser's trees by recursion of its own).
    void CheckStack(const antlr4::ParserRuleContext* entered) const;

private:
    uintptr_t top = 0;    // where the guarded parse began; 0 while unguarded
    uintptr_t bottom = 0; // the lowest address of the thread's stack, 0 when unknown
    int maxRuleDepth = 0; // 0: unbounded
    size_t exitActionRule = 0;
    std::function<void(antlr4::ParserRuleContext*)> exitAction;
};
