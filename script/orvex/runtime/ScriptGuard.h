// Entering compiled script code from the engine. A guard saves a resume point; a runtime failure
// inside the call jumps back to it and the guard returns 0. Guards nest up to a fixed depth per
// thread; entry past it is refused (logged, 0). One recursive lock serialises script code across
// threads (the audio thread runs generator scripts).
#pragma once

#include <cstdint>
#include <mutex>

constexpr int32_t ScriptGuardCapacity = 10;

// Runs call(argument) under a guard: its result, or 0 after a failure or a refused entry.
int64_t RunUnderScriptGuard(int64_t (*call)(void* argument), void* argument);

// Leaves the script call through the innermost guard of this thread; without one the process
// ends after the failure was logged.
[[noreturn]] void JumpToScriptGuard();

// The innermost guard's frame: the upper end of the stack that traces scan.
const void* ScriptStackTop();
int32_t ScriptGuardDepth();

// Held while a unit's code is generated and linked: script code on another thread waits, since
// its first call of a class would generate code too.
std::unique_lock<std::recursive_mutex> HoldScriptCalls();

// Scripts run in the JIT kit's interpreter instead of machine code (set before compiling).
void SetScriptInterpreterMode(bool interpret);
bool ScriptInterpreterMode();
