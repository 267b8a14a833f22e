// DebugSessionPump: the main thread's share of a debugging session, once per main-loop turn:
// the status line at a session's start and end, the breakpoints sent to a starting player
// (LSET each, then STRT), the player's log lines and the values it reports. The debugger's
// own window is not in the editor yet: a player stopped at a breakpoint or a Lua error is sent
// on at once (LCON) rather than left waiting for a window that is not there.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DebugServer;
struct DebugMessage;

using DebugStatusSink = std::function<void(const std::string& text)>;

void PumpDebugSession(DebugServer& server, const DebugStatusSink& status);
// One LOGM payload: each piece ending in "\n" is a line, and so is the rest after the last one.
void AppendDebugLogLines(const std::string& payload, std::vector<std::string>& lines);
// The player's log of the current session.
std::vector<std::string>& DebugLogLines();
