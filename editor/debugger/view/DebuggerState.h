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

struct DebugStackVariable {
    std::string name;
    std::string value;
};

struct DebugStackFrame {
    std::string source; // "(table,id)", "@path", "=name" (native), "#hook" or a chunk name
    std::string title;  // the call-stack row
    int32_t line = 0;   // 1-based; -1 for a hook's pseudo frame
    std::vector<DebugStackVariable> variables;
    std::vector<DebugStackVariable> upvalues;
};

struct DebuggerState {
    bool paused = false;
    bool remoteConsoleActive = false;
    bool diagnosticsActive = false;
    std::string currentSourceName;
    std::vector<DebugStackFrame> callStack;
    int32_t selectedFrame = 0;

    // The selected frame; null when the call stack is empty or the index is stale.
    const DebugStackFrame* SelectedFrame() const;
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

// An LSTA payload's frames (the error text first is dropped); reading stops at the first
// frame whose source is not whole.
std::vector<DebugStackFrame> ParseCallStack(std::string_view payload);
// The row text: by the source's first letter "#" the hook's name, "=" "[C]", "(" the object's
// name (an action part's holder), "@" the path without its first three characters, else the
// source; then ":function" when named and ":line" when the line is 0 or more.
std::string StackFrameTitle(const std::string& source, const std::string& function, int32_t line);
