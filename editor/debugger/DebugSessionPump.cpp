/*
 * Takes what the debug server has queued and carries it out on the calling thread, session changes
 * first and then the messages in the order the server hands them over. A message's code picks at
 * most one action: sending the breakpoints, storing a profile, adding to the log, resuming the
 * player or showing a value. The window, if there is one, then gets the same message. The log and
 * its dropped count are statics that a session's INIT message empties.
 */
#include "editor/debugger/DebugSessionPump.h"

#include <utility>

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/OldestToDrop.h"
#include "editor/debugger/ProfileStore.h"
#include "platform/TDebuggerLink.h"

namespace {
constexpr uint32_t kSessionInit = TDebuggerLink::Code("INIT"), kSessionStart = TDebuggerLink::Code("STRT"),
                   kBreakpointSet = TDebuggerLink::Code("LSET"), kSessionLog = TDebuggerLink::Code("LOGM"),
                   kStopped = TDebuggerLink::Code("LBRK"), kGoOn = TDebuggerLink::Code("LCON"),
                   kValue = TDebuggerLink::Code("LVAL"), kFrameProfile = TDebuggerLink::Code("PFFR"),
                   kLuaProfile = TDebuggerLink::Code("PFLU");
} // namespace

std::vector<std::string>& DebugLogLines() {
    static std::vector<std::string> lines;
    return lines;
}

uint64_t& DroppedDebugLogLines() {
    static uint64_t dropped = 0;
    return dropped;
}

void AppendDebugLogLines(std::string payload, std::vector<std::string>& lines) {
    // The loop cuts at each line break: "a\nb" gives "a" and leaves start at 2 for the rest, "b",
    // while "a\n" gives "a" and an empty line. Even an empty payload adds one line.
    size_t start = 0;
    for (size_t end; (end = payload.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(payload, start, end - start);
    // A payload without a line break, the usual one, becomes the line itself.
    if (start == 0)
        lines.push_back(std::move(payload));
    else
        lines.emplace_back(payload, start);
}

void AddDebugLogMessage(std::string payload) {
    std::vector<std::string>& lines = DebugLogLines();
    AppendDebugLogLines(std::move(payload), lines);
    // The text the log holds, counted once per line as lines arrive; an emptied log counts anew.
    static size_t counted = 0, bytes = 0;
    if (counted > lines.size()) counted = bytes = 0;
    for (; counted < lines.size(); ++counted)
        bytes += lines[counted].size();
    // There is a newest line to measure here, as AppendDebugLogLines adds at least one. The call
    // also takes the dropped lines' sizes off bytes, so after the erase just counted has to be set
    // again.
    const size_t drop = OldestToDrop(lines.size(), bytes, lines.back().size(), kMaxDebugLogLines, kMaxDebugLogBytes,
                                     [&](size_t index) { return lines[index].size(); });
    if (drop == 0) return;
    lines.erase(lines.begin(), lines.begin() + ptrdiff_t(drop));
    counted = lines.size();
    DroppedDebugLogLines() += drop;
}

void PumpDebugSession(DebugServer& server, const DebugStatusSink& status, const DebugWindowSink& window) {
    // A player that went, came back and went again within one turn leaves the last word: ended.
    for (const std::string& peer : server.TakeSessionChanges())
        if (status) status(peer.empty() ? "Debug session ended" : "Client from " + peer + " connected");
    for (DebugMessage& message : server.TakeMessages()) {
        if (message.code == kSessionInit) {
            DebugLogLines().clear();
            DroppedDebugLogLines() = 0;
            for (const EditorBreakpointSource& source : EditorBreakpoints())
                for (int32_t line : source.lines)
                    server.Send(kBreakpointSet, BreakpointPayload(source.name, line));
            server.Send(kSessionStart);
            Profiles().ClearFrames();
        } else if (message.code == kFrameProfile) {
            // The payload is copied here, and for the Lua profile too, since the window below
            // still gets the message whole.
            Profiles().AddFrame(message.payload);
        } else if (message.code == kLuaProfile) {
            Profiles().SetLuaProfile(message.payload);
        } else if (message.code == kSessionLog) {
            AddDebugLogMessage(std::move(message.payload));
        } else if (message.code == kStopped && !window) {
            server.Send(kGoOn);
        } else if (message.code == kValue && status) {
            status(message.payload);
        }
        // Runs last because the window may move the payload away.
        if (window) window(message);
    }
}
