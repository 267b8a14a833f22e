/*
 * Evaluates a piece of Lua text as a value: the text is compiled as a return statement, given a
 * fresh environment table in place of the globals, and run in a protected call under an
 * instruction-count hook. Each failure is logged and the stack is cut back to its entry height,
 * while success leaves exactly one value on top.
 */
#include "lua/SandboxedValue.h"

#include <lua.hpp>

#include "platform/MessageLog.h"

namespace {

// Far beyond what a table of settings takes to build.
constexpr int kInstructionLimit = 1000000;

// luaL_error unwinds to the lua_pcall in PushSandboxedValue, so a runaway text ends as an ordinary
// logged failure.
void StopRunaway(lua_State* state, lua_Debug*) {
    luaL_error(state, "the expression runs too long");
}

int RefuseWrite(lua_State* state) {
    return luaL_error(state, "the math library is read-only");
}

// The environment: { math = proxy } where the proxy reads the global math and refuses writes.
void PushEnvironment(lua_State* state) {
    lua_newtable(state);
    lua_newtable(state);
    lua_newtable(state);
    luaL_requiref(state, LUA_MATHLIBNAME, luaopen_math, 0);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, RefuseWrite);
    lua_setfield(state, -2, "__newindex");
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_setmetatable(state, -2);
    lua_setfield(state, -2, "math");
}

} // namespace

bool PushSandboxedValue(lua_State* state, const std::string& expression, const std::string& name) {
    const int top = lua_gettop(state);
    const std::string chunk = "return " + expression;
    const std::string chunkName = "=" + name;
    if (luaL_loadbufferx(state, chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK) {
        LogPrintf(LOG_ERROR, u"Failed to read the value of %s: %s", Utf8ToWxString(name),
                  Utf8ToWxString(lua_tostring(state, -1)));
        lua_settop(state, top);
        return false;
    }
    PushEnvironment(state);
    // The first upvalue of a loaded chunk is _ENV. Without this step the text would run against
    // the real globals.
    lua_setupvalue(state, -2, 1);
    const lua_Hook hook = lua_gethook(state);
    const int mask = lua_gethookmask(state), count = lua_gethookcount(state);
    lua_sethook(state, StopRunaway, LUA_MASKCOUNT, kInstructionLimit);
    const int status = lua_pcall(state, 0, 1, 0);
    // Puts the earlier hook back before either outcome is handled, since the state is shared with
    // other code.
    lua_sethook(state, hook, mask, count);
    if (status != LUA_OK) {
        LogPrintf(LOG_ERROR, u"Failed to read the value of %s: %s", Utf8ToWxString(name),
                  Utf8ToWxString(lua_isstring(state, -1) ? lua_tostring(state, -1) : "(error object)"));
        lua_settop(state, top);
        return false;
    }
    return true;
}
