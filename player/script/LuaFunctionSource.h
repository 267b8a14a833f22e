// LuaFunctionSource: a Lua function as source text, so that savegames (files that players
// share) carry functions as text only and never load precompiled bytecode. The text is found
// in the source the function was compiled from (a file, the text itself, or the game object a
// chunk is named after) and checked by compiling it again.
#pragma once

#include <string>

struct lua_State;

// A chunk that behaves like the function at index when loaded and called (its parameters
// become locals taking the chunk's arguments). False for C functions, functions whose source
// the state does not hold (precompiled or named chunks), vararg functions, and functions whose
// text does not compile back to the same code.
bool FunctionSourceChunk(lua_State* state, int index, std::string& chunk);
// Whether the chunk is one that FunctionSourceChunk makes from a function written in the source
// (or the whole source, a main chunk). Nothing of either runs.
bool IsFunctionTextOf(lua_State* state, const std::string& chunk, const std::string& source);
