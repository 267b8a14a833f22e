/*
 * Calls script closures from native code through a guard that accepts only a plain function with
 * one untyped argument. Each public call packs the closure and its arguments into a FunctionCall
 * on the stack, and the matching trampoline unpacks it and calls with the right signature. Answers
 * travel back in the guard's integer result.
 */
#include "player/script/OrvexFunctionCalls.h"

#include <cstring>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// One record serves all signatures; a trampoline reads only the fields its own signature needs. It
// borrows its pointers and takes no references, so the caller must keep them alive until the guard
// returns.
struct FunctionCall {
    void* function;
    void* object;
    float value;
    ScriptString* text;
    void* second = nullptr;
};

// F must match the closure's real signature, with the closure itself as first parameter; nothing
// checks this at run time.
template <class F> F CallSlot(void* function) {
    return reinterpret_cast<F>(ScriptMethodTable(function)[1]);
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

int64_t CallBinaryPredicate(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    const auto call3 = CallSlot<bool (*)(void*, void*, void*)>(call->function);
    return call3(call->function, call->object, call->second) ? 2 : 1;
}

int64_t CallWithFloat(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    CallSlot<void (*)(void*, float)>(call->function)(call->function, call->value);
    return 0;
}

int64_t CallWithString(void* argument) {
    auto* call = static_cast<FunctionCall*>(argument);
    CallSlot<void (*)(void*, ScriptString*)>(call->function)(call->function, call->text);
    return 0;
}

} // namespace

void CallOrvexFunction(void* function) {
    if (!function) return;
    FunctionCall call{function, nullptr, 0, nullptr};
    RunUnderScriptGuard(CallPlain, &call);
}

bool CallOrvexPredicate(void* function, void* argument) {
    if (!function) return false;
    FunctionCall call{function, argument, 0, nullptr};
    // A failure gives 0, which is not 2, so it reads the same as an answer of false.
    return RunUnderScriptGuard(CallPredicate, &call) == 2;
}

std::optional<bool> CallOrvexBinaryPredicate(void* function, void* first, void* second) {
    if (!function) return std::nullopt;
    FunctionCall call{function, first, 0, nullptr, second};
    const int64_t answer = RunUnderScriptGuard(CallBinaryPredicate, &call);
    // Here 0 is kept apart: 0 gives nothing, 1 gives false and 2 gives true.
    if (!answer) return std::nullopt;
    return answer == 2;
}

void CallOrvexFloatFunction(void* function, float value) {
    if (!function) return;
    FunctionCall call{function, nullptr, value, nullptr};
    RunUnderScriptGuard(CallWithFloat, &call);
}

void CallOrvexStringFunction(void* function, std::string_view text) {
    if (!function) return;
    // Plain data: a failure inside leaves through the guard, which may not skip a destructor.
    ScriptString copy{};
    copy.Set(text);
    FunctionCall call{function, nullptr, 0, &copy};
    RunUnderScriptGuard(CallWithString, &call);
    // Reached after a failure as well, since the guard has returned by then, so the copy is freed
    // on both paths.
    copy.Clear();
}
