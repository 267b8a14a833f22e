/*
 * Runs the Lua pieces of generated names and lends them named globals for that time. The globals'
 * former values wait on the Lua stack between Set and the destructor, so whatever runs in between
 * must leave the stack at the height it found. Evaluation keeps to this and caches each compiled
 * chunk in the registry.
 */
#include "editor/objects/LuaLabelSegments.h"

#include <lua.hpp>

#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

namespace {

// Raw, so that a strict-mode metatable on the globals cannot raise outside a protected call.
void SetRawGlobalFromTop(lua_State* state, const char* name) {
    // Takes the value off the stack: the globals table, the name and a copy of the value go on
    // top, rawset uses up the last two, and the final pop removes table and value.
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(state, name);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 2);
}

// The compiled segments by their code, in a registry table of the state that compiled them.
const char kCompiledSegmentsKey = 0;

// Leaves the message on the stack for the caller to pop; an error value without a string form is
// logged as empty text.
void LogSegmentFailure(lua_State* state, const std::string& code) {
    if (!LogLevelEnabled(LOG_ERROR)) return;
    const char* message = lua_tostring(state, -1);
    LogPrintfUtf8(LOG_ERROR, u"Failed to run string in Lua: %s", message ? message : "");
    LogPrintfUtf8(LOG_ERROR, u"String content: %s", code.c_str());
}

// Pushes the compiled chunk of the code; false (nothing pushed) when it does not compile.
bool PushCompiledSegment(lua_State* state, const std::string& code) {
    // The key is the variable's address, which is unique in the process; its value does not
    // matter.
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, &kCompiledSegmentsKey) != LUA_TTABLE) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &kCompiledSegmentsKey);
    }
    lua_pushlstring(state, code.data(), code.size());
    if (lua_rawget(state, -2) == LUA_TFUNCTION) {
        lua_remove(state, -2);
        return true;
    }
    lua_pop(state, 1);
    // Failed code is not cached, so each further call compiles and logs it again.
    if (luaL_loadbuffer(state, code.data(), code.size(), code.c_str()) != LUA_OK) {
        LogSegmentFailure(state, code);
        lua_pop(state, 2);
        return false;
    }
    lua_pushlstring(state, code.data(), code.size());
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
    lua_remove(state, -2);
    return true;
}

} // namespace

LuaLabelGlobals::LuaLabelGlobals(std::vector<const char*> names, std::vector<TQelObjRef> values)
    : names(std::move(names)), values(std::move(values)) {}

// A second call does nothing, or it would save the objects as if they were the former values.
// There must be a value for each name.
void LuaLabelGlobals::Set() {
    lua_State* state = GetLuaState();
    if (base >= 0 || !state) return;
    base = lua_gettop(state);
    // All values are saved before the first is set; that of names[i] lies at base + 1 + i.
    for (const char* name : names)
        PushRawGlobal(state, name);
    for (size_t i = 0; i < names.size(); ++i) {
        PushObjectHandle(state, values[i]);
        SetRawGlobalFromTop(state, names[i]);
    }
}

LuaLabelGlobals::~LuaLabelGlobals() {
    lua_State* state = GetLuaState();
    if (base < 0 || !state) return;
    for (size_t i = names.size(); i-- > 0;) {
        lua_pushvalue(state, base + 1 + int(i));
        SetRawGlobalFromTop(state, names[i]);
    }
    lua_settop(state, base);
}

bool EvaluateLuaLabelSegment(const wxString& code, wxString& value) {
    value.Clear();
    lua_State* state = GetLuaState();
    if (!state) return false;
    const int top = lua_gettop(state);
    const std::string source = code.ToUtf8();
    if (!PushCompiledSegment(state, source)) return false;
    if (lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
        LogSegmentFailure(state, source);
        lua_settop(state, top);
        return false;
    }
    // A chunk without results has left the stack at its old height, so there is nothing to remove.
    if (lua_gettop(state) <= top) return false;
    // Only the last result counts: "return 1, 2" gives "2". For nil, a boolean or a table the
    // value stays empty, yet the call succeeds.
    if (lua_type(state, -1) == LUA_TSTRING || lua_type(state, -1) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        value = Utf8ToWxString(std::string(text, length));
    }
    lua_settop(state, top);
    return true;
}
