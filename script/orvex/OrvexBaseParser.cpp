// Hand-written base of the generated Orvex parser.
#include "script/orvex/OrvexBaseParser.h"

#include <exception>
#include <utility>

#include <pthread.h>

namespace {

constexpr uintptr_t StackReserve = 1 << 20; // kept free below the parser's deepest frame
constexpr uintptr_t StackBudget = 4 << 20;  // the most one parse may use

// The lowest address of the calling thread's stack.
uintptr_t StackBottom() {
    pthread_attr_t attributes;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<uintptr_t>(low);
}

} // namespace

void OrvexBaseParser::GuardStack(int maxRuleDepth) {
    this->maxRuleDepth = maxRuleDepth;
    top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    // Asking for the stack reads the process's memory map: once per thread.
    thread_local const uintptr_t threadBottom = StackBottom();
    bottom = threadBottom;
}

void OrvexBaseParser::CheckStack(const antlr4::ParserRuleContext* entered) const {
    if (top == 0) return;
    auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if ((bottom && frame < bottom + StackReserve) || frame + StackBudget < top) throw NestingTooDeep();
    if (maxRuleDepth <= 0) return;
    // The open rules are the parents of the entered one; the count stops at the bound.
    int depth = 0;
    for (const antlr4::tree::ParseTree* open = entered; open && depth <= maxRuleDepth; open = open->parent)
        ++depth;
    if (depth > maxRuleDepth) throw NestingTooDeep();
}

void OrvexBaseParser::enterRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex) {
    CheckStack(localctx);
    antlr4::Parser::enterRule(localctx, state, ruleIndex);
}

void OrvexBaseParser::enterRecursionRule(antlr4::ParserRuleContext* localctx, size_t state, size_t ruleIndex,
                                         int precedence) {
    CheckStack(localctx);
    antlr4::Parser::enterRecursionRule(localctx, state, ruleIndex, precedence);
}

void OrvexBaseParser::SetExitAction(size_t ruleIndex, std::function<void(antlr4::ParserRuleContext*)> action) {
    exitActionRule = ruleIndex;
    exitAction = std::move(action);
}

void OrvexBaseParser::exitRule() {
    antlr4::ParserRuleContext* left = _ctx;
    CachedParser::exitRule();
    if (exitAction && left->getRuleIndex() == exitActionRule && std::uncaught_exceptions() == 0) exitAction(left);
}
