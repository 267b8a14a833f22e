/*
 * Runs compiled action-part functions by part id, either to completion or as tasks that wait.
 * StartTask resumes a new coroutine once and keeps it only if it is then on the delay list.
 * StepTask merely asks whether it is still there, since the waiting list does the resuming. The
 * task map holds one reference per entry until ReleaseTask gives it up, so a finished task must be
 * released too.
 */
#include "player/script/TPlayerOrvexActionParts.h"

#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// Slot 1 of a coroutine's method table: Resume.
int64_t ResumeCoroutine(void* coroutine) {
    // The object's first word points to its method table. The bool that Resume returns is not
    // used, because StartTask asks the waiting list instead.
    void* const* table = *static_cast<void* const* const*>(coroutine);
    reinterpret_cast<bool (*)(void*)>(table[1])(coroutine);
    return 1;
}

} // namespace

// ReleaseTask erases the entry, so begin() is read afresh each round and the loop ends.
TPlayerOrvexActionParts::~TPlayerOrvexActionParts() {
    while (!tasks.empty()) ReleaseTask(tasks.begin()->first);
}

TOrvexActionParts::Kind TPlayerOrvexActionParts::FindPartFunction(int32_t partId) {
    const FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return Kind::None;
    // A body that suspends was lowered into a state machine.
    return function->hasStates || function->stateMachine ? Kind::TaskFunction : Kind::Function;
}

// An empty result means there is no such function, which differs from a condition that returned 0.
std::optional<int64_t> TPlayerOrvexActionParts::CallCondition(int32_t partId) {
    FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return std::nullopt;
    return function->Run();
}

void TPlayerOrvexActionParts::CallFunction(int32_t partId) {
    if (FunctionDef* function = FindActionPartFunction(partId)) function->Run();
}

// Returns 0 when nothing is left to wait for: no function, no coroutine, or a body that finished
// in its first step. Real ids start at 1.
int32_t TPlayerOrvexActionParts::StartTask(int32_t partId) {
    FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return 0;
    // The body returns its coroutine unstarted; its first step runs to the first wait, and the
    // waiting list resumes it from there.
    void* coroutine = reinterpret_cast<void*>(function->Run());
    if (!coroutine) return 0;
    RunUnderScriptGuard(ResumeCoroutine, coroutine);
    if (!IsScriptDelayPending(coroutine)) {
        ReleaseScriptObject(coroutine);
        return 0;
    }
    const int32_t task = nextTask++;
    tasks[task] = coroutine;
    return task;
}

bool TPlayerOrvexActionParts::StepTask(int32_t task) {
    const auto found = tasks.find(task);
    return found != tasks.end() && IsScriptDelayPending(found->second);
}

void TPlayerOrvexActionParts::ReleaseTask(int32_t task) {
    const auto found = tasks.find(task);
    if (found == tasks.end()) return;
    // Copied out because the erase invalidates the iterator.
    void* suspended = found->second;
    tasks.erase(found);
    CancelScriptDelays(suspended);
    ReleaseScriptObject(suspended);
}
