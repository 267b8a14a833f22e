// The debug session's start, the per-frame poll and the remote console.
#include "devtools/DebuggerSession.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

#include "devtools/BreakpointTable.h"
#include "devtools/LuaDebugger.h"
#include "devtools/OrvexDebugger.h"
#include "devtools/ScriptStops.h"
#include "devtools/TDebugConsole.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/TMutex.h"
#include "platform/ThreadServices.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// The wait between two looks while no message is there; messages that are there are taken
// at once, however many.
constexpr int kSessionStartWaitMs = 2;

// Raised by a session start that finds a link and lowered only by ResetDebuggerSession; losing the
// link does not clear it.
bool g_debuggingActive = false;
bool g_remoteConsole = false;
// Not owned, and it may be null at any time, so every use checks it first.
TDebugConsole* g_console = nullptr;

// At once, without static destructors: other threads (sound, picture loading) still run.
void EndProcessNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}
DebuggerExitFunction g_exitFunction = EndProcessNow;

// CONS: a word, compared exactly, and its values.
void HandleConsoleMessage(std::string_view payload) {
    const std::vector<std::string_view> tokens = SplitCommandPayload(payload);
    if (tokens.empty()) return;
    const std::string_view word = tokens[0];
    int32_t first = 0, second = 0;
    if (word == "Down") {
        // The token count is tested before any token is indexed, and both numbers must parse, so
        // an incomplete command does nothing.
        if (tokens.size() >= 3 && ParseCommandInt(tokens[1], first) && ParseCommandInt(tokens[2], second) &&
            g_console)
            g_console->HandleKey(kConsoleKeyDown, wxString(), first, second);
    } else if (word == "Char") {
        // Typed text takes the same key-down path as "Down", but with the text filled in and both
        // numbers zero.
        if (tokens.size() >= 2 && g_console)
            g_console->HandleKey(kConsoleKeyDown, Utf8ToWxString(std::string(tokens[1])), 0, 0);
    } else if (word == "Diag") {
        // Only 1 switches the overlay on; any other number switches it off.
        if (tokens.size() >= 2 && ParseCommandInt(tokens[1], first) && g_console)
            g_console->SetStatisticsOverlay(first == 1);
    } else if (word == "Console") {
        if (tokens.size() < 2 || !ParseCommandInt(tokens[1], first)) return;
        if (g_console) g_console->SetOpen(first == 1);
        // The flag is kept even when no console is set, because IsRemoteConsoleOpen must answer
        // without one.
        g_remoteConsole = first == 1;
    }
}

} // namespace

bool IsDebuggingActive() {
    return g_debuggingActive;
}

bool ReceiveDebuggerMessage(uint32_t& code, std::string& payload) {
    // The lock spans both the lookup of the link and the receive, so the two act as one step for
    // other receivers.
    TMutexLock lock(DebuggerLinkLock());
    TDebuggerLink* link = TDebuggerLink::Get();
    return link && link->Receive(code, payload);
}

void SendDebuggerMessage(uint32_t code, std::string_view payload) {
    if (TDebuggerLink* link = TDebuggerLink::Get()) link->Send(code, payload);
}

void StartDebuggerSession(bool installHook) {
    if (!TDebuggerLink::Get()) return;
    // Set before the wait below, so it stays set even if the link goes away before STRT arrives.
    g_debuggingActive = true;
    // Orvex code reports its lines only when it runs interpreted.
    if (ScriptInterpreterMode()) InstallOrvexLineHook();
    if (lua_State* state = GetLuaState()) {
        // Empties the Lua stack, so values a caller left on it are lost.
        lua_settop(state, 0);
        if (installHook) InstallLuaDebugHook(state);
    }
    // INIT goes out only after the hooks are in place.
    SendDebuggerMessage(DebuggerCode::Init, {});
    std::string payload;
    for (;;) {
        uint32_t code = 0;
        if (ReceiveDebuggerMessage(code, payload)) {
            if (code == DebuggerCode::Start) return;
            if (code == DebuggerCode::Set) Breakpoints().AddFromPayload(payload);
            // The next message is tried at once, without sleeping. The link is checked only when
            // nothing could be received, so messages still waiting are taken before a lost link
            // ends the loop.
            continue;
        }
        if (!TDebuggerLink::Get()) return;
        SleepMilliseconds(kSessionStartWaitMs);
    }
}

void SetDebuggerConsole(TDebugConsole* console) {
    g_console = console;
}

void PollDebuggerMessages() {
    if (!TDebuggerLink::Get()) return;
    // Each message is taken under the lock and handled after it: a console command may log,
    // and the log ranks before the link.
    std::string payload;
    uint32_t code = 0;
    while (ReceiveDebuggerMessage(code, payload)) {
        switch (code) {
        case DebuggerCode::Console:
            HandleConsoleMessage(payload);
            break;
        case DebuggerCode::Exit:
            // The exit function may return when it has been replaced, and the loop then goes on
            // with the next message.
            EndPlayerForDebugger(0);
            break;
        case DebuggerCode::Delete:
            Breakpoints().RemoveFromPayload(payload);
            break;
        case DebuggerCode::Set:
            Breakpoints().AddFromPayload(payload);
            break;
        case DebuggerCode::Pause:
            // Only leaves a request in the shared stop state; no script is halted here.
            StopState().pauseRequested = true;
            break;
        default:
            break;
        }
    }
}

bool IsRemoteConsoleOpen() {
    return g_remoteConsole;
}

std::vector<std::string_view> SplitCommandPayload(std::string_view payload) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < payload.size()) {
        // For "a;;b;" the tokens are "a", "" and "b": after the last delimiter start equals the
        // size and the loop ends. The tokens are views into the payload, which must outlive them.
        const size_t end = payload.find(';', start);
        if (end == std::string_view::npos) {
            tokens.push_back(payload.substr(start));
            break;
        }
        tokens.push_back(payload.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

bool ParseCommandInt(std::string_view token, int32_t& value) {
    const char* end = token.data() + token.size();
    int32_t parsed = 0;
    const auto [stop, error] = std::from_chars(token.data(), end, parsed);
    // The whole token must be used up: "-5" passes, while "12x", "+5", " 5" and 2147483648 fail.
    // On failure the caller's value stays untouched.
    if (token.empty() || error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

void SetDebuggerExitFunction(DebuggerExitFunction function) {
    // Null brings back the default, so g_exitFunction can be called without a check.
    g_exitFunction = function ? function : EndProcessNow;
}

void EndPlayerForDebugger(int status) {
    g_exitFunction(status);
}

void ResetDebuggerSession() {
    g_debuggingActive = false;
    g_remoteConsole = false;
    g_console = nullptr;
    // The exit function is not part of this reset and stays as it was set.
    Breakpoints().Clear();
    ResetScriptStops();
}
