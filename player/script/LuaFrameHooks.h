// LuaFrameHooks: the scripts' frame hooks, Lua source strings run at three points of every
// frame: layer -1 before the scene, 0 after it, 1 last. A string is compiled once, at its
// first run, and kept compiled until it is removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

// Forgets every hook; called when a fresh Lua state is set up.
void ResetFrameHooks();
// Layers other than -1, 0 and 1, and strings the layer already holds, are ignored.
void AddFrameHook(const std::string& code, int32_t layer);
// From all three layers.
void RemoveFrameHook(const std::string& code);
// Runs the layer's strings in order. A string removed by an earlier one of the same walk does
// not run; one added during the walk waits for the next frame.
void RunFrameHooks(int32_t layer);
std::vector<std::string> GetFrameHooks(int32_t layer);

// graphics.addDrawFunc(code [, layer]) and graphics.removeDrawFunc(code).
int LuaAddDrawFunc(lua_State* state);
int LuaRemoveDrawFunc(lua_State* state);
