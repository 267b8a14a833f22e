// LuaDebugger: Lua's side of the script debugger: the debug hook (breakpoints, pause, steps,
// the Lua profile's events), the Lua stop with its report and LVAL, the error handler behind
// the global "debugerror", the error records and the text of Lua values.
#pragma once

#include <string>

struct lua_State;
struct lua_Debug;

// Call, return and line events go to LuaDebugHook.
void InstallLuaDebugHook(lua_State* state);
void LuaDebugHook(lua_State* state, lua_Debug* event);

// Stops the running Lua code: sends the stop report (message null: none) and serves the editor
// until it lets the script go on. Does nothing without a debugger link.
void StopInLua(lua_State* state, const char* message);

// The error handler with the error value on top: stops (unless profiling or the remote console
// is on) and records the error. The caller logs the message and the traceback afterwards.
void LuaDebugError(lua_State* state, const char* message);
// Appends the Lua error record of the error value on top of the stack.
void RecordLuaError(lua_State* state);

// The text of the value on top of the stack (left there): expanded tables list their entries
// up to about 100 bytes, nested tables read "{...}". Bytes as Lua holds them.
std::string LuaValueText(lua_State* state, bool expand);

// The Lua layer's calls into the debugger (error handler, hook names, the Lua profile's end of
// an engine call), installed for the process.
void InstallScriptDebuggerFunctions();
