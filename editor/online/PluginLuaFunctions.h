// What a plug-in's editor.lua finds in the editor's Lua state besides what the state offers:
// registerActionPart(name, definition), which files the definition table of a claimed custom
// action part (its keys read flat, "link1.text", or nested, link1 = {text = ...}), raising
// "id not registered" for another name; and translation(langid, name, text).
#pragma once

#include <string>

struct lua_State;

void InstallPluginLuaFunctions(lua_State* state);
// Loads and runs the file, Lua source only (a precompiled chunk is refused); false with the Lua
// error message. The stack is left as it was.
bool RunPluginLuaFile(lua_State* state, const std::string& path, std::string& error);
