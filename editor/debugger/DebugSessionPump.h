// DebugSessionPump: the main thread's share of a debugging session, once per main-loop turn:
// the status line at a session's start and end, the breakpoints sent to a starting player
// (LSET each, then STRT), the player's log lines, the values it reports and its frame and Lua
// profiles (a starting player's frames replace the last one's). The debugger's
// window sees every message after that (stops, call stacks, sources; a log message's payload
// has become the log's lines by then); without one a player stopped at a breakpoint or a Lua
// error is sent on at once (LCON) rather than left waiting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DebugServer;
struct DebugMessage;

using DebugStatusSink = std::function<void(const std::string& text)>;

// The window may take the message's payload.
using DebugWindowSink = std::function<void(DebugMessage& message)>;

void PumpDebugSession(DebugServer& server, const DebugStatusSink& status, const DebugWindowSink& window = {});
// One LOGM payload: each piece ending in "\n" is a line, and so is the rest after the last one.
void AppendDebugLogLines(std::string payload, std::vector<std::string>& lines);
// The player's log of the current session, its newest lines: it keeps at most kMaxDebugLogLines
// lines and kMaxDebugLogBytes of text besides its newest line (a player may send without end);
// past either bound its oldest lines go, a quarter of the bound at a time.
constexpr size_t kMaxDebugLogLines = 100000;
constexpr size_t kMaxDebugLogBytes = size_t(32) << 20;
std::vector<std::string>& DebugLogLines();
// How many of the session's oldest lines the log let go of.
uint64_t& DroppedDebugLogLines();
// One LOGM payload added to the log, which then keeps within its bounds.
void AddDebugLogMessage(std::string payload);
