/*
 * Runs the script functions of action parts and keeps track of those that suspend. A function is
 * looked up by part id on each call, and a part without one gives an empty result. StartTask
 * numbers a suspended run, StepTask tells whether it still waits, and ReleaseTask ends it; the
 * destructor releases the tasks left over.
 */
#include "script/player/TPlayerOrvexActionParts.h"

#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/runtime/ScriptDelays.h"

TPlayerOrvexActionParts::~TPlayerOrvexActionParts() {
    while (!tasks.empty()) ReleaseTask(tasks.begin()->first);
}

TOrvexActionParts::Kind TPlayerOrvexActionParts::FindPartFunction(int32_t partId) {
    const FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return Kind::None;
    // A body that suspends was lowered into a state machine.
    return function->hasStates || function->stateMachine ? Kind::TaskFunction : Kind::Function;
}

std::optional<int64_t> TPlayerOrvexActionParts::CallCondition(int32_t partId) {
    FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return std::nullopt;
    return function->Run();
}

void TPlayerOrvexActionParts::CallFunction(int32_t partId) {
    if (FunctionDef* function = FindActionPartFunction(partId)) function->Run();
}

int32_t TPlayerOrvexActionParts::StartTask(int32_t partId) {
    FunctionDef* function = FindActionPartFunction(partId);
    if (!function) return 0;
    const int32_t before = PendingScriptDelays();
    function->Run();
    // The body's suspended function is the delay it added; a body that finished added none.
    if (PendingScriptDelays() <= before) return 0;
    // The newest delay is last in the list: with 2 pending before the run and 3 after, index 2 is
    // taken.
    void* suspended = ScriptDelayAt(PendingScriptDelays() - 1);
    // Keeps the object alive for StepTask and ReleaseTask, even after its delay has ended.
    RetainScriptObject(suspended);
    const int32_t task = nextTask++;
    tasks[task] = suspended;
    return task;
}

bool TPlayerOrvexActionParts::StepTask(int32_t task) {
    const auto found = tasks.find(task);
    // False for a finished task and an unknown number alike. A finished task keeps its entry until
    // ReleaseTask.
    return found != tasks.end() && IsScriptDelayPending(found->second);
}

void TPlayerOrvexActionParts::ReleaseTask(int32_t task) {
    const auto found = tasks.find(task);
    if (found == tasks.end()) return;
    void* suspended = found->second;
    tasks.erase(found);
    // Cancelled before the release, which may drop the last reference.
    CancelScriptDelays(suspended);
    ReleaseScriptObject(suspended);
}
