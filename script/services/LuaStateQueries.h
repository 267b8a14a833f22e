// Protected reads of the engine's Lua state for the Lua language service: whether a global
// exists, the global names, and the member names of the value a path of keys names. Indexing
// may run metamethods; an error they raise ends the read, and the stack keeps its height.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct lua_State;
class TQuelvarine;

// A key of a member path: a name, or an integer written as a number literal.
struct LuaPathKey {
    std::string text;
    bool isNumber = false;
    int64_t number = 0;
};

// False without a state, for a nil value, and when indexing raised an error.
bool LuaGlobalExists(lua_State* state, const std::string& name);

// Every string key of the global table.
void ForEachLuaGlobalName(lua_State* state, const std::function<void(const std::string& name)>& visit);

struct LuaMemberName {
    std::string name;
    // Names of engine objects and data fields, not keys of a Lua table.
    bool engine = false;
};

// The members of the value that path names from the global table (root key first): the string
// keys of a table, the object names of an engine table or object list, or the fixed members
// and data fields of an engine object, looked up in game. Names found before an error stay.
std::vector<LuaMemberName> LuaMemberNames(lua_State* state, TQuelvarine* game,
                                          const std::vector<LuaPathKey>& path);
