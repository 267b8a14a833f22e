/*
 * Calls script function objects from native code under the script guard. Each entry point packs
 * its arguments into a FunctionCall, because the guard passes a single pointer on to its callback,
 * and a null function is skipped.
 */
#include "script/player/OrvexFunctionCalls.h"

#include <cstring>

#include "script/orvex/runtime/ScriptGuard.h"

namespace {

struct FunctionCall {
    void* function;
    void* object;
    float value;
};

// The object's first word is its method table, and entry 1 is the code to call. The object itself
// goes in as the first argument.
template <class F> F CallSlot(void* function) {
    void* const* table;
    std::memcpy(&table, function, sizeof table);
    return reinterpret_cast<F>(table[1]);
}

int64_t CallPlain(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    CallSlot<void (*)(void*)>(call->function)(call->function);
    return 0;
}

// 2 for true, 1 for false: the guard's 0 stands for a failure.
int64_t CallPredicate(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    return CallSlot<bool (*)(void*, void*)>(call->function)(call->function, call->object) ? 2 : 1;
}

int64_t CallWithFloat(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    CallSlot<void (*)(void*, float)>(call->function)(call->function, call->value);
    return 0;
}

} // namespace

void CallOrvexFunction(void* function) {
    if (!function) return;
    FunctionCall call{function, nullptr, 0};
    RunUnderScriptGuard(CallPlain, &call);
}

bool CallOrvexPredicate(void* function, void* argument) {
    if (!function) return false;
    FunctionCall call{function, argument, 0};
    // A failed call gives 0 and so reads as false, like a callback's own false (1).
    return RunUnderScriptGuard(CallPredicate, &call) == 2;
}

void CallOrvexFloatFunction(void* function, float value) {
    if (!function) return;
    FunctionCall call{function, nullptr, value};
    RunUnderScriptGuard(CallWithFloat, &call);
}
