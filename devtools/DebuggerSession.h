// DebuggerSession: the player's side of a script-debugging session over the debugger link: the
// session start (INIT, breakpoints until STRT), the per-frame poll of the editor's commands
// (CONS, EXIT, LSET, LDEL, LPAU), the debugging-active flag, and the player's end on EXIT.
// Every receiver holds DebuggerLinkLock while it takes a message, so that a network file
// request on another thread never takes a command meant for the session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TDebuggerLink.h"

class TDebugConsole;

// Message codes of the session.
namespace DebuggerCode {
inline constexpr uint32_t Init = TDebuggerLink::Code("INIT"), Start = TDebuggerLink::Code("STRT"),
                          Set = TDebuggerLink::Code("LSET"), Delete = TDebuggerLink::Code("LDEL"),
                          Pause = TDebuggerLink::Code("LPAU"), Console = TDebuggerLink::Code("CONS"),
                          Exit = TDebuggerLink::Code("EXIT"), StopReport = TDebuggerLink::Code("LSTA"),
                          Break = TDebuggerLink::Code("LBRK"), Continue = TDebuggerLink::Code("LCON"),
                          StepOver = TDebuggerLink::Code("LSTO"), Step = TDebuggerLink::Code("LSTP"),
                          StepOut = TDebuggerLink::Code("LRET"), Source = TDebuggerLink::Code("LSRC"),
                          Value = TDebuggerLink::Code("LVAL"), LuaProfile = TDebuggerLink::Code("PFLU");
} // namespace DebuggerCode

// Set by the session start; the Orvex interpreter reports lines only while it is set.
bool IsDebuggingActive();

// Sends INIT and takes breakpoints until STRT; other messages are dropped. With installHook the
// Lua debug hook goes on the engine's Lua state (off while frame profiling). Without a
// connected link it does nothing.
void StartDebuggerSession(bool installHook);

// The console that CONS drives; null while the game has none.
void SetDebuggerConsole(TDebugConsole* console);
// Handles every waiting command. Once per frame, and from the script hooks now and then.
void PollDebuggerMessages();
// Set by "CONS Console;1": Lua errors then do not stop in the debugger.
bool IsRemoteConsoleOpen();

// Takes the next message under DebuggerLinkLock; false when none is complete or no link is there.
bool ReceiveDebuggerMessage(uint32_t& code, std::string& payload);
// Sends one message when the link is connected.
void SendDebuggerMessage(uint32_t code, std::string_view payload);

// A command payload split at ";" as the editor writes it: delimiters in a row give empty
// tokens, a trailing one gives no empty last token.
std::vector<std::string_view> SplitCommandPayload(std::string_view payload);
// A whole token as a decimal int; false for anything else (empty, signs only, out of range).
bool ParseCommandInt(std::string_view token, int32_t& value);

// EXIT from the editor ends the player at once with status 0. Tests and the fuzz target put a
// function in its place that returns; the session then goes on as after LCON.
using DebuggerExitFunction = void (*)(int status);
void SetDebuggerExitFunction(DebuggerExitFunction function);
void EndPlayerForDebugger(int status);

// Forgets the session's state (tests).
void ResetDebuggerSession();
