// DebuggerView: the editor's debugger workspace: the stopped script, the call stack, the
// selected frame's variables and the player's log, a toolbar naming the keys and switching the
// player's diagnostics and remote console. The keys continue (F5), pause (F6), stop
// (Shift+F5), step into (F11), over (F10) and out (Shift+F11); while the remote console is on,
// the editor's key presses and typed text go to the player's console instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;
class CallstackDataProvider;
class DockManager;
class Event;
class Button;
class ListBox;
class LogDataProvider;
class ScriptEditorB;
class VariablesDataProvider;
struct DebugMessage;

// The parts of the view that exists; all null while there is none.
struct DebuggerViewParts {
    ScriptEditorB* scriptEditor = nullptr;
    CallstackDataProvider* callstack = nullptr;
    VariablesDataProvider* variables = nullptr;
    LogDataProvider* log = nullptr;
    ListBox* logList = nullptr;
    // The toolbar's switches, drawn pressed while their mode is on.
    Button* diagnosticsButton = nullptr;
    Button* consoleButton = nullptr;
};
DebuggerViewParts& DebuggerView();

DockManager* CreateDebuggerView();
// A key-down the debugger takes (it then reaches nothing else).
bool HandleDebuggerKey(const Event& event);
// An SDL event the remote console takes.
bool ForwardRemoteConsoleEvent(const SDL_Event& event);
void ToggleDiagnostics();
void ToggleRemoteConsole();

// What the window asks of the main window.
struct DebuggerWindowHooks {
    std::function<void(int32_t workspaceId)> switchWorkspace;
    std::function<void()> raise;
};
constexpr int32_t kDebuggerWorkspace = -4;

// A message of the player, after the session pump handled what it does itself: the stop's
// call stack (LSTA), the stop (LBRK), a source (LSRC), new log lines (LOGM, INIT), a new
// frame profile (PFFR) and a Lua profile (PFLU), whose first of a player brings the profiler up.
// The call stack keeps the message's payload.
void HandleDebuggerMessage(DebugMessage message, const DebuggerWindowHooks& hooks);
