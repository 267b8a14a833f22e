// TScriptDevTools: the calls the Lua layer makes into the in-game developer tools (the script
// error list and debugger link, the current hook name, the profiler). The developer tools
// install their functions at start-up; until then each call does nothing.
#pragma once

#include <cstdint>

struct lua_State;

class TScriptDevTools {
public:
    struct Functions {
        // Hands a script error text to the debugger link and the error list.
        void (*reportError)(const char* text) = nullptr;
        // The error handler's value on top of the state's stack, and its text.
        void (*luaError)(lua_State* state, const char* message) = nullptr;
        void (*setCurrentHookName)(const char* name) = nullptr;
        void (*profilerBeginSection)(int32_t kind, const char* name, int32_t slot) = nullptr;
        void (*profilerEndSection)(int32_t kind, int32_t slot) = nullptr;
        void (*profilerCloseLuaSample)() = nullptr;
    };

    static void Install(const Functions& functions);
    static Functions GetInstalled();

    static void ReportError(const char* text);
    static void LuaError(lua_State* state, const char* message);
    static void SetCurrentHookName(const char* name);
    static void ProfilerBeginSection(int32_t kind, const char* name, int32_t slot);
    static void ProfilerEndSection(int32_t kind, int32_t slot);
    static void ProfilerCloseLuaSample();
};
