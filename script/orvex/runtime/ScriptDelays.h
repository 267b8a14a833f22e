// The delayed calls of suspended scripts: Delay(ms) and NextFrame() hand the state machine of the
// calling function to this list, which resumes it once its delay has run out. The game's frame
// step passes the frame time; each resumption runs under the script guard.
#pragma once

#include <cstdint>

// Retains the callable (a script object whose first virtual slot resumes it) and appends it.
void AddScriptDelay(void* callable, int32_t ms);
// Subtracts the time from every delay and calls, in order, those that have run out, each once,
// releasing them afterwards. Delays added by those calls wait for the next step.
void RunScriptDelays(int32_t elapsedMs);
// Releases every waiting callable without calling it.
void ClearScriptDelays();
int32_t PendingScriptDelays();
// The callable of the delay at that index, in the order added; null past the end.
void* ScriptDelayAt(int32_t index);
// Whether the callable waits (a suspended function that has not finished).
bool IsScriptDelayPending(const void* callable);
// Releases the callable's waiting delays without calling them.
void CancelScriptDelays(const void* callable);

// The suspending globals Delay(int ms) and NextFrame() (the compiler passes the state machine first).
void DeclareSuspendingCalls();
