// DebuggerState: what the editor knows of the player being debugged, kept for the whole run
// so that a rebuilt debugger view shows it at once: the stop's call stack with each frame's
// variables, the selected frame, whether the player waits at a stop, the two remote switches,
// the source the script view shows. The sends go through DebuggerLink, the editor's debug
// server unless a test put its own in. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/debugger/view/DebugCallStack.h"

struct DebuggerState {
    bool paused = false;
    bool remoteConsoleActive = false;
    bool diagnosticsActive = false;
    std::string currentSourceName;
    DebugCallStack callStack;
    int32_t selectedFrame = 0;

    // The selected frame and its variables; null when the call stack is empty or the index
    // is stale.
    const DebugStackFrame* SelectedFrame() const;
    const std::vector<DebugStackVariable>* SelectedVariables() const;
};

DebuggerState& Debugger();

struct DebuggerLinkPort {
    std::function<bool()> connected;
    std::function<void(uint32_t code, std::string_view payload)> send;
};
// Sends do nothing while no player is connected.
DebuggerLinkPort& DebuggerLink();
void SendToPlayer(uint32_t code, std::string_view payload = {});
bool PlayerConnected();

// The row text: by the source's first letter "#" the hook's name, "=" "[C]", "(" the object's
// name (an action part's holder), "@" the path without its first three characters, else the
// source; then ":function" when named and ":line" when the line is 0 or more.
std::string StackFrameTitle(std::string_view source, std::string_view function, int32_t line);
