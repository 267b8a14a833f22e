// ObjectCommands: binds the framework's own commands getObject and getTime as Lua globals.
#pragma once

struct lua_State;

void BindObjectCommands(lua_State* state);
void BindGetObjectCommand(lua_State* state);
void BindGetTimeCommand(lua_State* state);
