// LuaSystemFunctions: the game-control functions of the system table: pausing and resuming
// actions, animations and audio by script, audio containers, skipping texts, the dialog
// choice, display modes, reading game files and the system's figures.
#pragma once

#include <string>
#include <vector>

struct lua_State;

struct DisplayModeEntry {
    int width = 0;
    int height = 0;
    unsigned format = 0; // an SDL pixel format
};

// The "WxH" texts of the modes (largest first, as SDL lists them): packed 8888 formats of 24
// colour bits in four bytes only (any component order), and a size only once when its modes
// follow each other.
std::vector<std::string> DisplayModeTexts(const std::vector<DisplayModeEntry>& modes);

// Adds the functions to the system table's metatable (made by the configuration functions).
void RegisterLuaSystemFunctions(lua_State* state);
