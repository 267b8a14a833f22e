#include "editor/objects/LuaLabelSegments.h"

#include <lua.hpp>

#include "script/lua/LuaState.h"
#include "script/lua/ScriptRunners.h"
#include "script/lua/TScriptValue.h"

namespace {

// Raw, so that a strict-mode metatable on the globals cannot raise outside a protected call.
void SetRawGlobalFromTop(lua_State* state, const char* name) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(state, name);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 2);
}

} // namespace

LuaLabelGlobals::LuaLabelGlobals(std::vector<const char*> names, std::vector<TQelObjRef> values)
    : names(std::move(names)), values(std::move(values)) {}

void LuaLabelGlobals::Set() {
    lua_State* state = GetLuaState();
    if (base >= 0 || !state) return;
    base = lua_gettop(state);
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
    RunLuaString(code.ToUtf8());
    if (lua_gettop(state) <= top) return false;
    if (lua_type(state, -1) == LUA_TSTRING || lua_type(state, -1) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        value = Utf8ToWxString(std::string(text, length));
    }
    lua_settop(state, top);
    return true;
}
