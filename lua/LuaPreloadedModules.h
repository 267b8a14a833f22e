// LuaPreloadedModules: LuaSocket's native cores and its Lua modules (compiled into the
// program) entered in package.preload, so require finds them without files.
#pragma once

struct lua_State;

struct LuaModuleText {
    const char* key;
    const char* chunkName;
    const char* text;
    int size;
};

extern const LuaModuleText kLuaSocketModules[];
extern const int kLuaSocketModuleCount;

void RegisterPreloadedModules(lua_State* state);
