/*
 * Ends a failing script call: logs a line and the trace of the script calls, then jumps to the
 * innermost guard. Generated code arrives through the imports entered by RegisterFailureImports,
 * the interpreter through its fail hook, and C++ runtime code through ScriptFail. The trace has to
 * be taken before the jump, as it reads the frames that the jump abandons. The jump runs no
 * destructors, so strings are confined to helpers that have returned by then.
 */
#include "script/orvex/runtime/ScriptFailure.h"

#include <cinttypes>
#include <cstdio>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

std::string OwnerName(const ClassDef* owner) {
    return owner ? GetSymbolName(owner->symbol) : "";
}

std::string MemberName(const FunctionDef& function) {
    switch (function.role) {
    case RoleConstructor:
        return ".ctor";
    case RoleDestructor:
        return ".dtor";
    case RoleStaticConstructor:
        return ".sctor";
    case RoleStaticDestructor:
        return ".sdtor";
    default:
        return GetSymbolName(function.symbol);
    }
}

std::string ParameterText(const FunctionDef& function) {
    std::string text = "(";
    for (size_t i = 0; i < function.params.size(); ++i) {
        if (i) text += ", ";
        text += function.params[i]->type.ToString(false);
    }
    return text + ")";
}

// Counts down from the interpreter's depth, so the innermost call comes first and a depth of 0
// gives an empty text. A frame that cannot be matched to a function is left out without ending the
// trace.
std::string InterpretedTrace() {
    MIR_context_t mir = MirSession::Get().Context();
    std::string text;
    for (size_t i = MIR_interp_depth(mir); i-- > 0;) {
        MIR_item_t item = nullptr;
        uint16_t line = 0;
        if (!MIR_interp_frame(mir, i, &item, &line)) continue;
        const CompiledFunction* entry = FindCompiledFunctionOf(item);
        if (!entry || !entry->function) continue;
        text += " " + ScriptFunctionName(entry->owner, *entry->function) + ":" + std::to_string(line) + "\n";
    }
    return text;
}

// Every word between the guard's frame and this one that points into compiled code is taken as a
// return address; the scan reads dead stack slots too, so it must not be instrumented.
__attribute__((no_sanitize_address)) std::vector<uintptr_t> ReturnAddresses() {
    std::vector<uintptr_t> found;
    const auto low = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const auto high = reinterpret_cast<uintptr_t>(ScriptStackTop());
    // Starts at the guard's frame, rounded down to a multiple of 8, and walks to lower addresses.
    // The stack grows downward, so the outermost calls are found first.
    for (uintptr_t at = high & ~uintptr_t(7); at > low; at -= 8) {
        const uintptr_t word = *reinterpret_cast<const volatile uintptr_t*>(at);
        if (FindCompiledFunctionAt(word)) found.push_back(word);
    }
    return found;
}

std::string NativeTrace() {
    std::string text;
    for (uintptr_t word : ReturnAddresses()) {
        // Dereferenced unchecked because ReturnAddresses kept just the words for which this lookup
        // found an entry.
        const CompiledFunction& entry = *FindCompiledFunctionAt(word);
        char offset[64];
        // The offset counts from the start of the function's code: a word of 0x1040 in a function
        // starting at 0x1000 prints "+0x40 line -1+0".
        std::snprintf(offset, sizeof offset, "+0x%x line %d+%x\n",
                      static_cast<unsigned>(word - entry.codeStart), -1, 0);
        text +=
            OwnerName(entry.owner) + "::" + (entry.function ? MemberName(*entry.function) : "<anonymous>") + offset;
    }
    return text;
}

// Logs the failure line and the trace; every object made here is gone before the jump.
void LogFailure(const char* line) {
    // A negative level skips the work of building the trace; the callers jump to the guard all the
    // same.
    if (GetLogLevel() < 0) return;
    // The line is passed as an argument, so a percent sign in a script's message is not read as a
    // format.
    LogPrintfUtf8(LOG_ERROR, wxString(u"%s"), line);
    if (GetLogLevel() < 0) return;
    const std::string trace = GetScriptStackTrace();
    LogPrintfUtf8(LOG_ERROR, wxString(u"%s"), trace.c_str());
}

void LogScriptFail(const char* message) {
    const std::string line = std::string("fail: ") + (message ? message : "");
    LogFailure(line.c_str());
}

} // namespace

std::string ScriptFunctionName(const ClassDef* owner, const FunctionDef& function) {
    return OwnerName(owner) + "::" + MemberName(function) + ParameterText(function);
}

std::string GetScriptStackTrace() {
    // Without a guard there is no upper end for the stack scan.
    if (ScriptGuardDepth() < 0) return "";
    return ScriptInterpreterMode() ? InterpretedTrace() : NativeTrace();
}

void ScriptFail(const char* message) {
    LogScriptFail(message);
    JumpToScriptGuard();
}

// Goes to LogFailure directly, so unlike those of ScriptFail its line has no "fail: " prefix;
// rangecheck_fail does the same.
void nullcheck_fail() {
    LogFailure("nullcheck fail");
    JumpToScriptGuard();
}

void rangecheck_fail() {
    LogFailure("rangecheck fail");
    JumpToScriptGuard();
}

void divisioncheck_fail() {
    ScriptFail("division by zero");
}

void calldepth_fail(const char* function) {
    // A plain array, because the jump leaves this frame without running destructors. A function
    // name too long for it is cut off by snprintf.
    char message[512];
    std::snprintf(message, sizeof message, "call depth limit of %zu exceeded calling %s", MIR_max_call_depth,
                  function);
    ScriptFail(message);
}

// Called at the refused call, where the interpreted frames the failure leaves are still intact.
void InterpretedCallFail(MIR_context_t, const char* error) {
    ScriptFail(error);
}

// The imports are looked up by these names, so they must match the ones that generated code uses.
void RegisterFailureImports() {
    MirSession& session = MirSession::Get();
    MIR_interp_set_fail_hook(session.Context(), &InterpretedCallFail);
    session.SetRuntimeImport("nullcheck_fail", reinterpret_cast<void*>(&nullcheck_fail));
    session.SetRuntimeImport("rangecheck_fail", reinterpret_cast<void*>(&rangecheck_fail));
    session.SetRuntimeImport("divisioncheck_fail", reinterpret_cast<void*>(&divisioncheck_fail));
    session.SetRuntimeImport("calldepth_fail", reinterpret_cast<void*>(&calldepth_fail));
}
