// A parse listener that stops a recursive-descent parse before its recursion uses up the
// thread's stack: the generated parsers recurse once per rule, with frames whose size differs
// from build to build (a sanitizer build's are several times larger), so the stack that is
// left is measured at every rule instead of counting levels.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "antlr4-runtime.h"

class ParseStackGuard : public antlr4::tree::ParseTreeListener {
public:
    // Thrown out of the parse, through the generated code; callers report it as the message.
    struct TooDeep : std::runtime_error {
        TooDeep() : std::runtime_error("nesting too deep") {}
    };

    // Measures from the caller's frame: one parse may use at most budget bytes below it, and
    // never the last reserve bytes of the thread's stack (a quarter of a smaller stack), which
    // the passes over the finished tree need. With maxRuleDepth, a rule may also not be entered
    // inside more open rules than that (a left-recursive rule's loop is one).
    explicit ParseStackGuard(int maxRuleDepth = 0, uintptr_t budget = 4 << 20, uintptr_t reserve = 1 << 20);

    void visitTerminal(antlr4::tree::TerminalNode*) override {}
    void visitErrorNode(antlr4::tree::ErrorNode*) override {}
    void enterEveryRule(antlr4::ParserRuleContext* rule) override;
    void exitEveryRule(antlr4::ParserRuleContext*) override {}

    // Throws TooDeep when the calling frame lies past the budget or in the reserve.
    void Check() const;

private:
    uintptr_t top;
    uintptr_t bottom;
    uintptr_t budget;
    uintptr_t reserve;
    int maxRuleDepth;
};
