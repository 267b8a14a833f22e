/*
 * Cuts the input at its first two zero bytes into subject, pattern and replacement, then runs them
 * through find, match, gsub and gmatch of the utf8 library. Each input gets its own Lua state,
 * with the library table kept in stack slot 1 for all calls. Every matcher call runs under
 * lua_pcall, so a malformed pattern ends in an error code and the next call goes on.
 */
#include "FuzzUtf8PatternInput.h"

#include <lua.hpp>
#include <string_view>

#include "lua/LuaUtf8Library.h"

namespace {

// The next zero-separated part; the last part runs to the end.
std::string_view NextPart(std::string_view& rest) {
    // Without a zero byte, find gives npos and substr takes everything; rest is then empty, so
    // later parts are empty too.
    const size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// utf8[name](subject, pattern[, replacement]) in protected mode: pattern errors are expected.
void Call(lua_State* state, const char* name, std::string_view subject, std::string_view pattern,
          const std::string_view* replacement) {
    lua_getfield(state, 1, name);
    lua_pushlstring(state, subject.data(), subject.size());
    lua_pushlstring(state, pattern.data(), pattern.size());
    if (replacement) lua_pushlstring(state, replacement->data(), replacement->size());
    lua_pcall(state, replacement ? 3 : 2, LUA_MULTRET, 0);
    // Drops results or the error message, leaving only the library table.
    lua_settop(state, 1);
}

// Every match of gmatch, up to a bound that keeps one input quick.
int GmatchAll(lua_State* state) {
    lua_getfield(state, 1, "gmatch");
    lua_pushvalue(state, 2);
    lua_pushvalue(state, 3);
    lua_call(state, 2, 1);
    for (int i = 0; i < 256; ++i) {
        // lua_call consumes the function, so a copy of the iterator is called each round.
        lua_pushvalue(state, -1);
        lua_call(state, 0, 1);
        if (lua_isnil(state, -1)) break;
        lua_pop(state, 1);
    }
    return 0;
}

} // namespace

void FuzzUtf8PatternInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size < 4096 ? size : 4096);
    const std::string_view subject = NextPart(rest);
    const std::string_view pattern = NextPart(rest);
    // Takes all that remains, further zero bytes included.
    const std::string_view replacement = rest;
    lua_State* state = luaL_newstate();
    OpenUtf8Library(state);
    Call(state, "find", subject, pattern, nullptr);
    Call(state, "match", subject, pattern, nullptr);
    Call(state, "gsub", subject, pattern, &replacement);
    lua_pushcfunction(state, GmatchAll);
    lua_pushvalue(state, 1);
    lua_pushlstring(state, subject.data(), subject.size());
    lua_pushlstring(state, pattern.data(), pattern.size());
    lua_pcall(state, 3, 0, 0);
    lua_close(state);
}
