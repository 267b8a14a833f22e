// LuaFileAccess: the player's io.open, io.lines, file methods, dofile, loadfile and module
// searcher, all over the engine's game files (packed members, disk, or the editor's network
// files), so scripts reach the game's files wherever they lie.
#pragma once

#include <string>
#include <vector>

struct lua_State;

// Replaces the functions in the state; once per state, before any script runs.
void InstallLuaFileAccess(lua_State* state);

// The texts of the game files that scripts loaded as code (dofile, loadfile, require), each
// once: the game's own scripts besides those of its project.
const std::vector<std::string>& LoadedScriptFileTexts();

// Whether a script may name the path: no ".." step, and an absolute path only inside the
// game's local folders (the globals localAppDir and localResourcesDir).
bool IsScriptFilePathAllowed(lua_State* state, const std::string& path);
