// RunLuaString: protected call of a Lua chunk with the engine's message handler.
#include "script/lua/RunLuaString.h"

#include <cstring>
#include <lua.hpp>

#include "platform/MessageLog.h"
#include "script/lua/LuaState.h"

namespace {

// Stands in for "debugfunc" until the scripting environment defines it: keeps the message.
int KeepErrorMessage(lua_State*) {
    return 1;
}

} // namespace

void RunLuaStringWithResult(const char* text, const char* chunkName) {
    lua_State* state = GetLuaState();
    if (!state) return;
    lua_getglobal(state, "debugfunc");
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        lua_pushcfunction(state, KeepErrorMessage);
    }
    const int handler = lua_gettop(state);
    int status = luaL_loadbuffer(state, text, std::strlen(text), chunkName);
    if (status == LUA_OK) status = lua_pcall(state, 0, 1, handler);
    if (status == LUA_OK) {
        lua_remove(state, handler);
        return;
    }
    if (LogLevelEnabled(LOG_ERROR)) {
        const char* message = lua_tostring(state, -1);
        LogPrintfUtf8(LOG_ERROR, u"Failed to run string in Lua: %s", message ? message : "");
        LogPrintfUtf8(LOG_ERROR, u"String content: %s", text);
    }
    lua_pop(state, 2);
}
