// ScriptRunners: the protocol around lua_pcall for files, chunks, strings and references.
#include "lua/ScriptRunners.h"

#include <cstring>
#include <lua.hpp>

#include "data/model/TQuelvarine.h"
#include "lua/LuaState.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

constexpr int32_t kRunnerProfilerKind = 2;

// Stands in for "debugfunc" before the environment defines it: keeps the message.
int KeepErrorMessage(lua_State*) {
    // Lua calls a message handler with the error object as its argument, so returning the top
    // value hands it back unchanged.
    return 1;
}

// Decides whether a runner uses the debugfunc handler. RunLuaChunkForResult does not ask.
bool PlayerMode() {
    return TQuelvarine::IsPlayerDataMode();
}

// Reads the error object without popping it, so the caller still has to. lua_tostring answers null
// for a table or nil, which becomes an empty text.
wxString ErrorText(lua_State* state) {
    const char* text = lua_tostring(state, -1);
    return Utf8CStringToWxString(text ? text : "");
}

void LogFileFailure(lua_State* state, const wxString& path) {
    if (LogLevelEnabled(LOG_ERROR))
        LogPrintf(LOG_ERROR, u"Failed to load and run file '%s' in Lua: %s", ToShownPath(path),
                  ErrorText(state));
}

void LogStringFailure(lua_State* state, const std::string& code) {
    if (!LogLevelEnabled(LOG_ERROR)) return;
    LogPrintf(LOG_ERROR, u"Failed to run string in Lua: %s", ErrorText(state));
    LogPrintfUtf8(LOG_ERROR, u"String content: %s", code.c_str());
}

void BeginSection(const char* name) {
    TScriptDevTools::ProfilerBeginSection(kRunnerProfilerKind, name, -1);
}

void EndSection() {
    TScriptDevTools::ProfilerEndSection(kRunnerProfilerKind, -1);
}

} // namespace

// lua_rawget replaces the name with its value, and removing the globals table beneath leaves a net
// push of one, nil if the global is undefined.
void PushRawGlobal(lua_State* state, const char* name) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(state, name);
    lua_rawget(state, -2);
    lua_remove(state, -2);
}

void PushMessageHandler(lua_State* state) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    PushMessageHandlerFrom(state, lua_gettop(state));
    lua_remove(state, -2);
}

// The index must be absolute because the name pushed first would shift a relative one. Exactly one
// function is pushed in either case: a debugfunc that is not a function is popped and replaced.
void PushMessageHandlerFrom(lua_State* state, int globals) {
    lua_pushstring(state, "debugfunc");
    if (lua_rawget(state, globals) == LUA_TFUNCTION) return;
    lua_pop(state, 1);
    lua_pushcfunction(state, KeepErrorMessage);
}

// In player mode the handler goes in before the chunk, as lua_pcall needs it below the function:
// with top 4 it sits at 5 and the chunk at 6. The failure is logged before the stack is cut back,
// since the message is still on it.
bool RunLuaFile(const wxString& path) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    const int top = lua_gettop(state);
    const std::string utf8 = path.ToUtf8();
    const bool player = PlayerMode();
    if (player) PushMessageHandler(state);
    int status = luaL_loadfilex(state, utf8.c_str(), nullptr);
    if (status == LUA_OK) status = lua_pcall(state, 0, player ? 0 : LUA_MULTRET, player ? top + 1 : 0);
    if (status != LUA_OK) LogFileFailure(state, path);
    // Nobody reads the file's results, the message or the handler.
    lua_settop(state, top);
    return status == LUA_OK;
}

// Runs without a handler in both modes. The number of results is not reported, so a caller that
// wants them must compare stack heights.
bool RunLuaFileUtf8(const char* path) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    int status = luaL_loadfilex(state, path, nullptr);
    if (status == LUA_OK) status = lua_pcall(state, 0, LUA_MULTRET, 0);
    if (status == LUA_OK) return true;
    LogFileFailure(state, Utf8CStringToWxString(path));
    lua_pop(state, 1);
    return false;
}

// Slides the handler and the function in under arguments that are already pushed. With 5 values of
// which 2 are arguments, base is 3: the handler goes to 4, the function to 5, and the arguments
// end at 6 and 7. Without a Lua state the answer is true as well.
bool RunLuaReference(int reference, int argCount) {
    lua_State* state = GetLuaState();
    if (!state) return true;
    const int base = lua_gettop(state) - argCount;
    // Read once, so that inserting and removing the handler agree even if the called function
    // changes the mode.
    const bool player = PlayerMode();
    int handler = 0;
    if (player) {
        PushMessageHandler(state);
        lua_insert(state, base + 1);
        handler = base + 1;
    }
    BeginSection("");
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    lua_insert(state, base + (player ? 2 : 1));
    const int status = lua_pcall(state, argCount, LUA_MULTRET, handler);
    if (status != LUA_OK) {
        if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"Failed to run reference in Lua: %s", ErrorText(state));
        lua_pop(state, 1);
    }
    // Removed by index from beneath the results, which then start at base + 1.
    if (player) lua_remove(state, handler);
    TScriptDevTools::ProfilerCloseLuaSample();
    EndSection();
    // A failed call also ends here, because its message has been popped.
    if (lua_gettop(state) <= base) return true;
    const bool result = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return result;
}

// The named player branch drops all results; the other branch runs without handler or section and
// leaves them on the stack.
bool RunLuaChunk(const std::string& code, const std::string& chunkName) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    bool ok;
    if (PlayerMode() && !chunkName.empty()) {
        BeginSection(chunkName.c_str());
        PushMessageHandler(state);
        const int handler = lua_gettop(state);
        int status = luaL_loadbufferx(state, code.data(), code.size(), chunkName.c_str(), nullptr);
        if (status == LUA_OK) status = lua_pcall(state, 0, 0, handler);
        if (status != LUA_OK) {
            LogStringFailure(state, code);
            lua_pop(state, 1);
        }
        lua_remove(state, handler);
        ok = status == LUA_OK;
        EndSection();
    } else {
        // A named chunk keeps its name here too: a player that plays a project file runs
        // outside the player's data mode, and the debugger's breakpoints name the script.
        int status = chunkName.empty() ? luaL_loadstring(state, code.c_str())
                                       : luaL_loadbufferx(state, code.data(), code.size(), chunkName.c_str(), nullptr);
        if (status == LUA_OK) status = lua_pcall(state, 0, LUA_MULTRET, 0);
        if (status != LUA_OK) {
            LogStringFailure(state, code);
            lua_pop(state, 1);
        }
        ok = status == LUA_OK;
    }
    TScriptDevTools::ProfilerCloseLuaSample();
    return ok;
}

// Keeps the results on success in both modes. luaL_loadstring reads up to the first zero byte and
// uses the code itself as chunk name.
bool RunLuaString(const std::string& code) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    const bool player = PlayerMode();
    if (player) PushMessageHandler(state);
    const int handler = player ? lua_gettop(state) : 0;
    BeginSection("");
    int status = luaL_loadstring(state, code.c_str());
    if (status == LUA_OK) status = lua_pcall(state, 0, LUA_MULTRET, handler);
    if (status != LUA_OK) {
        LogStringFailure(state, code);
        lua_pop(state, 1);
    }
    // The results lie above the handler, so a pop would take the last of them instead.
    if (player) lua_remove(state, handler);
    TScriptDevTools::ProfilerCloseLuaSample();
    EndSection();
    return status == LUA_OK;
}

// The empty name selects the branch without a handler in RunLuaChunk. The pointer must not be
// null, as it is converted to a std::string.
bool RunLuaCString(const char* code) {
    return RunLuaChunk(code, std::string());
}

// Asking for one result makes lua_pcall pad with nil, so a chunk that returns nothing still leaves
// a value. As nothing is returned here, the caller tells success from failure by the stack height.
void RunLuaChunkForResult(const std::string& code, const std::string& chunkName) {
    lua_State* state = GetLuaState();
    if (!state) return;
    BeginSection(chunkName.c_str());
    PushMessageHandler(state);
    const int handler = lua_gettop(state);
    int status = luaL_loadbufferx(state, code.data(), code.size(), chunkName.c_str(), nullptr);
    if (status == LUA_OK) status = lua_pcall(state, 0, 1, handler);
    if (status != LUA_OK) {
        LogStringFailure(state, code);
        lua_pop(state, 1);
    }
    lua_remove(state, handler);
    EndSection();
    TScriptDevTools::ProfilerCloseLuaSample();
}

// Keeps tostring at count + 1 and the growing text at count + 2. For the arguments 1 and "a" the
// text goes from empty to "1" and then to "1", tab, "a". The conversion runs even when info
// logging is off, and an error in it passes to the calling script.
int LuaPrint(lua_State* state) {
    const int count = lua_gettop(state);
    lua_getglobal(state, "tostring");
    lua_pushliteral(state, "");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(state, count + 1);
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        if (!lua_isstring(state, -1))
            return luaL_error(state, "'tostring' must return a string to 'print'");
        if (i > 1) {
            lua_pushliteral(state, "\t");
            // Moves the tab below the new text, so that the concatenation joins old text, tab and
            // new text in this order.
            lua_insert(state, -2);
        }
        lua_concat(state, i > 1 ? 3 : 2);
    }
    if (LogLevelEnabled(LOG_INFO)) LogPrintfUtf8(LOG_INFO, u"%s", lua_tostring(state, -1));
    return 0;
}

// Cuts first and replaces afterwards, so the result can be shorter than 120. A pair split by the
// cut keeps its backslash, as the n is no longer there to match.
wxString ShortenForLog(const wxString& text) {
    wxString shortened = text.size() > 120 ? wxString(text.substr(0, 120)) : text;
    wxString result;
    for (size_t i = 0; i < shortened.size(); ++i) {
        if (shortened[i] == u'\\' && i + 1 < shortened.size() && shortened[i + 1] == u'n') {
            result.push_back(u' ');
            ++i;
            continue;
        }
        result.push_back(shortened[i]);
    }
    return result;
}
