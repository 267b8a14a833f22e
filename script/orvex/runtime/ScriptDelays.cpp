/*
 * Keeps one process-wide list of suspended callables with the milliseconds each has left, and
 * resumes them as time is passed in. Scripts reach it through the two globals that
 * DeclareSuspendingCalls enters into the symbol map. An entry holds one reference to its callable
 * from AddScriptDelay until it is run, cancelled or cleared. Entries leave the list before their
 * callable is resumed or released, because that can run script code which changes the list.
 */
#include "script/orvex/runtime/ScriptDelays.h"

#include <vector>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

struct ScriptDelay {
    int32_t ms;
    void* callable;
};

// Allocated once and not freed, so no destructor runs on the list at process exit.
std::vector<ScriptDelay>& Delays() {
    static std::vector<ScriptDelay>* const delays = new std::vector<ScriptDelay>;
    return *delays;
}

// The object's first word points at its method table, and entry 1 of that table resumes it. The 0
// merely satisfies the guard's signature.
int64_t ResumeCallable(void* callable) {
    void* const* table = *static_cast<void* const* const*>(callable);
    reinterpret_cast<void (*)(void*)>(table[1])(callable);
    return 0;
}

void Delay(void* callable, int32_t ms) {
    AddScriptDelay(callable, ms);
}

// A delay of 0 is due at the next step, even one that passes 0 ms.
void NextFrame(void* callable) {
    AddScriptDelay(callable, 0);
}

// The type lists the state machine object, then the milliseconds if there are any, and void last.
BuiltinGlobal* Suspending(void* entry, bool withDelay) {
    auto* type = new bpType(TypeKind::FuncPtr);
    type->typeArgs.push_back(bpType(TypeKind::Class, false, SymObject));
    if (withDelay) type->typeArgs.push_back(IntType);
    type->typeArgs.push_back(VoidType);
    return new BuiltinGlobal{type, entry, 1};
}

} // namespace

void AddScriptDelay(void* callable, int32_t ms) {
    if (!callable) return;
    RetainScriptObject(callable);
    Delays().push_back({ms, callable});
}

// With 30, 10 and 16 ms waiting, a step of 16 keeps the first with 14 left and runs the other two
// in that order.
void RunScriptDelays(int32_t elapsedMs) {
    std::vector<ScriptDelay> due;
    std::vector<ScriptDelay>& delays = Delays();
    size_t kept = 0;
    for (ScriptDelay& delay : delays) {
        delay.ms -= elapsedMs;
        if (delay.ms <= 0)
            due.push_back(delay);
        else
            delays[kept++] = delay;
    }
    delays.resize(kept);
    // Entries that are due are no longer in the list, so cancelling one from an earlier resumption
    // in this step does not stop it.
    for (const ScriptDelay& delay : due) {
        // A failure inside ends at the guard, so the release below and the remaining resumptions
        // still happen.
        RunUnderScriptGuard(ResumeCallable, delay.callable);
        ReleaseScriptObject(delay.callable);
    }
}

void ClearScriptDelays() {
    std::vector<ScriptDelay> waiting;
    waiting.swap(Delays());
    for (const ScriptDelay& delay : waiting) ReleaseScriptObject(delay.callable);
}

int32_t PendingScriptDelays() {
    return static_cast<int32_t>(Delays().size());
}

// The pointer is borrowed: the list's reference keeps the object alive, and no new one is taken.
void* ScriptDelayAt(int32_t index) {
    const std::vector<ScriptDelay>& delays = Delays();
    return index >= 0 && static_cast<size_t>(index) < delays.size() ? delays[index].callable : nullptr;
}

bool IsScriptDelayPending(const void* callable) {
    for (const ScriptDelay& delay : Delays())
        if (delay.callable == callable) return true;
    return false;
}

void CancelScriptDelays(const void* callable) {
    std::vector<ScriptDelay>& delays = Delays();
    // Released after the loop, since a release may destroy the object and run code that touches
    // the list being compacted.
    std::vector<void*> cancelled;
    size_t kept = 0;
    for (ScriptDelay& delay : delays)
        if (delay.callable == callable)
            cancelled.push_back(delay.callable);
        else
            delays[kept++] = delay;
    delays.resize(kept);
    for (void* object : cancelled) ReleaseScriptObject(object);
}

void DeclareSuspendingCalls() {
    // Held for the life of the process, like the map that names them.
    static BuiltinGlobal* const delay = Suspending(reinterpret_cast<void*>(&Delay), true);
    static BuiltinGlobal* const nextFrame = Suspending(reinterpret_cast<void*>(&NextFrame), false);
    GlobalSymbolMap().Set(InternSymbol("Delay"), delay);
    GlobalSymbolMap().Set(InternSymbol("NextFrame"), nextFrame);
}
