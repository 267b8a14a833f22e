// LuaMemoryCap: a Lua state whose memory stops at a limit, for texts that are data, not game
// code: a few steps can double a string many times over, which a step limit does not catch.
#pragma once

#include <cstddef>

struct lua_State;

struct LuaMemoryCap {
    size_t limit = 0;
    size_t used = 0;
};

// A state without libraries; an allocation past the limit fails as Lua's memory error. The
// cap must outlive the state.
lua_State* NewCappedLuaState(LuaMemoryCap& cap);
