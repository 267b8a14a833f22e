// The stack guard of the parsers.
#include "script/grammar/ParseStackGuard.h"

#include <pthread.h>

namespace {

struct ThreadStack {
    uintptr_t bottom = 0; // 0 when the stack cannot be asked
    uintptr_t size = 0;
};

// The lowest address and the size of the calling thread's stack.
ThreadStack AskThreadStack() {
    pthread_attr_t attributes;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return {};
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return {reinterpret_cast<uintptr_t>(low), size};
}

} // namespace

ParseStackGuard::ParseStackGuard(int maxRuleDepth, uintptr_t budget, uintptr_t reserve)
    : top(reinterpret_cast<uintptr_t>(__builtin_frame_address(0))), budget(budget), maxRuleDepth(maxRuleDepth) {
    // Asking for the stack reads the process's memory map: once per thread.
    thread_local const ThreadStack stack = AskThreadStack();
    bottom = stack.bottom;
    // A thread with a small stack keeps a quarter of it.
    this->reserve = stack.size / 4 < reserve ? stack.size / 4 : reserve;
}

void ParseStackGuard::enterEveryRule(antlr4::ParserRuleContext* rule) {
    Check();
    if (maxRuleDepth <= 0) return;
    // The open rules are the parents of the entered one; the count stops at the bound.
    int depth = 0;
    // Every parent of a rule context is a rule context.
    for (const antlr4::tree::ParseTree* open = rule; open && depth <= maxRuleDepth; open = open->parent)
        ++depth;
    if (depth > maxRuleDepth) throw TooDeep();
}

void ParseStackGuard::Check() const {
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if ((bottom && frame < bottom + reserve) || frame + budget < top) throw TooDeep();
}
