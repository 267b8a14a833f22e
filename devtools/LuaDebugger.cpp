// The Lua debug hook, the Lua stop, the error handler and records, and Lua value texts.
#include "devtools/LuaDebugger.h"

#include <climits>
#include <cmath>
#include <string_view>

#include <lua.hpp>

#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "devtools/LuaErrorRecords.h"
#include "devtools/LuaProfiler.h"
#include "devtools/ScriptStops.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"
#include "platform/TDeferredLogLines.h"
#include "platform/TMutex.h"

namespace {

constexpr size_t kTableTextBytes = 100;
// Value texts, a table traversal and the frame's function at once.
constexpr int kStopStackSlots = 8;

int32_t StackDepth(lua_State* state) {
    lua_Debug level;
    int32_t depth = 0;
    while (lua_getstack(state, depth, &level))
        ++depth;
    return depth;
}

// The key of a table entry at index key: numbers by their integer part (none for 0), strings
// with "=", anything else "<key>=". A copy is converted: converting the key in place would
// break the traversal.
std::string TableKeyText(lua_State* state, int key) {
    switch (lua_type(state, key)) {
    case LUA_TNUMBER: {
        const double whole = std::trunc(lua_tonumber(state, key));
        if (whole == 0) return {};
        const double clamped = whole < double(INT_MIN)   ? double(INT_MIN)
                               : whole > double(INT_MAX) ? double(INT_MAX)
                                                         : whole;
        return std::to_string(int32_t(clamped)) + "=";
    }
    case LUA_TSTRING: {
        size_t size = 0;
        const char* text = lua_tolstring(state, key, &size);
        return std::string(text, size) + "=";
    }
    default:
        return "<key>=";
    }
}

std::string TableText(lua_State* state) {
    const int table = lua_absindex(state, -1);
    std::string text = "{";
    bool first = true;
    lua_pushnil(state);
    // The walk ends at the cut: a huge table costs no more than its first entries.
    while (lua_next(state, table)) {
        if (text.size() >= kTableTextBytes) {
            lua_pop(state, 2);
            break;
        }
        if (!first) text += ',';
        first = false;
        text += TableKeyText(state, -2);
        text += LuaValueText(state, false);
        lua_pop(state, 1);
    }
    return text + "}";
}

// The block of upvalues or locals: counted text of "name;type;value" entries. get pushes the
// n-th value and returns its name, or null past the last.
template <class Get> void AppendVariableBlock(lua_State* state, std::string& out, Get get) {
    std::string block;
    for (int n = 1;; ++n) {
        const char* name = get(n);
        if (!name) break;
        AppendVariableEntry(block, name, lua_type(state, -1), LuaValueText(state, true));
        lua_pop(state, 1);
    }
    AppendCountedText(out, block);
}

// LVAL: the expression's value (or the error text) against the globals, answered with the
// expression as received.
void EvaluateLuaExpression(lua_State* state, const std::string& expression) {
    const std::string chunk = "return " + expression;
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), chunk.c_str()) == LUA_OK)
        lua_pcall(state, 0, 1, 0);
    std::string answer;
    AppendCountedText(answer, expression);
    AppendCountedText(answer, LuaValueText(state, true));
    lua_pop(state, 1);
    SendDebuggerMessage(DebuggerCode::Value, answer);
}

void StopOnLine(lua_State* state, lua_Debug* event) {
    ScriptStopState& stop = StopState();
    if (stop.pauseRequested) {
        StopInLua(state, nullptr);
    } else if (stop.stepOver) {
        const int32_t depth = StackDepth(state);
        if (depth - 1 < stop.stepDepth || (depth == stop.stepDepth + 1 && stop.currentLine != stop.stepLine))
            StopInLua(state, nullptr);
    } else if (!stop.stepOut) {
        // The running function's script is read only when the line has breakpoints at all.
        if (!Breakpoints().HasLine(stop.currentLine)) return;
        lua_getinfo(state, "S", event);
        stop.currentScript.assign(event->source, event->srclen);
        // Each matching breakpoint stops once; the editor may change them while stopped.
        for (size_t n = 0; n < Breakpoints().CountAt(stop.currentLine, stop.currentScript); ++n)
            StopInLua(state, nullptr);
    } else if (StackDepth(state) - 1 < stop.stepDepth) {
        StopInLua(state, nullptr);
    }
}

} // namespace

void InstallLuaDebugHook(lua_State* state) {
    lua_sethook(state, LuaDebugHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE, 0);
}

void LuaDebugHook(lua_State* state, lua_Debug* event) {
    CountScriptEvent();
    if (event->event == LUA_HOOKCALL || event->event == LUA_HOOKRET) {
        if (StopState().pauseRequested) StopInLua(state, nullptr);
        if (IsLuaProfiling()) UpdateLuaProfile(state, *event);
        return;
    }
    if (event->event != LUA_HOOKLINE || IsLuaProfiling()) return;
    StopState().currentLine = event->currentline;
    StopOnLine(state, event);
}

void StopInLua(lua_State* state, const char* message) {
    if (!TDebuggerLink::Get() || !lua_checkstack(state, kStopStackSlots)) return;
    // Declared first, so that the lines LVAL's code logs are written after the lock is let go.
    TDeferredLogLines deferLog;
    TMutexLock lock(DebuggerLinkLock());
    std::string report;
    AppendCountedText(report, message ? message : "");
    lua_Debug level;
    int32_t levels = 0;
    for (; lua_getstack(state, levels, &level); ++levels) {
        lua_getinfo(state, "lnSf", &level);
        AppendFrameHeader(report, std::string_view(level.source, level.srclen), level.name ? level.name : "",
                          level.currentline);
        AppendVariableBlock(state, report, [&](int n) { return lua_getupvalue(state, -1, n); });
        AppendVariableBlock(state, report, [&](int n) { return lua_getlocal(state, &level, n); });
        lua_pop(state, 1);
    }
    AppendHookPseudoFrame(report);
    StopCommandHandlers handlers;
    handlers.stepDepth = levels - 1;
    handlers.evaluate = [state](const std::string& expression) { EvaluateLuaExpression(state, expression); };
    RunScriptStop(report, handlers);
}

void LuaDebugError(lua_State* state, const char* message) {
    if (!IsLuaProfiling() && !IsFrameProfiling() && !IsRemoteConsoleOpen())
        StopInLua(state, message ? message : "");
    RecordLuaError(state);
}

void RecordLuaError(lua_State* state) {
    if (!lua_checkstack(state, kStopStackSlots)) return;
    LuaErrorRecord record;
    lua_pushvalue(state, -1);
    size_t size = 0;
    if (const char* text = lua_tolstring(state, -1, &size)) record.message.assign(text, size);
    lua_pop(state, 1);
    lua_Debug level;
    for (int n = 0; lua_getstack(state, n, &level); ++n) {
        lua_getinfo(state, "lnSf", &level);
        LuaStackFrameRecord frame;
        frame.source.assign(level.source, level.srclen);
        frame.currentLine = level.currentline;
        if (level.name) frame.functionName = level.name;
        const auto collect = [state](std::vector<std::string>& out, const char* name) {
            out.push_back(std::string(name) + " " + LuaValueText(state, true));
            lua_pop(state, 1);
        };
        for (int i = 1; const char* name = lua_getupvalue(state, -1, i); ++i)
            collect(frame.upvalues, name);
        for (int i = 1; const char* name = lua_getlocal(state, &level, i); ++i)
            collect(frame.locals, name);
        lua_pop(state, 1);
        record.frames.push_back(std::move(frame));
    }
    if (const char* hook = GetCurrentHookName(); hook && *hook) record.hookName = hook;
    AddLuaErrorRecord(std::move(record));
}

std::string LuaValueText(lua_State* state, bool expand) {
    switch (lua_type(state, -1)) {
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(state, -1) ? "1" : "0";
    case LUA_TLIGHTUSERDATA:
        return "luserdata";
    case LUA_TNUMBER:
        return FormatFixed(lua_tonumber(state, -1));
    case LUA_TSTRING: {
        size_t size = 0;
        const char* text = lua_tolstring(state, -1, &size);
        return std::string(text, size);
    }
    case LUA_TTABLE:
        return expand && lua_checkstack(state, 4) ? TableText(state) : "{...}";
    case LUA_TFUNCTION:
        return "function";
    case LUA_TUSERDATA:
        return "userdata";
    case LUA_TTHREAD:
        return "thread";
    default:
        return {};
    }
}

void InstallScriptDebuggerFunctions() {
    TScriptDevTools::Functions functions = TScriptDevTools::GetInstalled();
    functions.luaError = LuaDebugError;
    functions.setCurrentHookName = SetCurrentHookName;
    functions.profilerCloseLuaSample = LuaProfileEndCall;
    TScriptDevTools::Install(functions);
}
