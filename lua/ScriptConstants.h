// ScriptConstants: the named constants scripts compare against (execution types, small
// enumerations, transitions, input events, keys, easing curves), as float-valued globals.
#pragma once

struct lua_State;

void SetScriptConstants(lua_State* state);
