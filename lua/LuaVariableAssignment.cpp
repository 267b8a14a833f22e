// LuaVariableAssignment: AssignLuaVariable and the locale-free number text it writes.
#include "lua/LuaVariableAssignment.h"

#include <charconv>
#include <cmath>
#include <lua.hpp>

#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"

std::string FormatLuaFloat(double value) {
    if (std::isnan(value)) return "(0/0)";
    if (std::isinf(value)) return value > 0 ? "math.huge" : "-math.huge";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Integral values keep the float subtype, as for a plain name.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

void AssignLuaVariable(const std::string& name, double value) {
    lua_State* state = GetLuaState();
    if (!state) return;
    if (name.find('.') == std::string::npos) {
        // Raw: game control sets it outside any protected call, where a raising __newindex of
        // the global table (a script's strict mode) would end the program.
        lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushlstring(state, name.data(), name.size());
        lua_pushnumber(state, value);
        lua_rawset(state, -3);
        lua_pop(state, 1);
        return;
    }
    RunLuaString(name + " = " + FormatLuaFloat(value));
}
