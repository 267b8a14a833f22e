// ScriptRunners: every run of Lua code by the engine goes through these. Each protects the
// call, logs a failure in fixed words and answers a boolean; none raises into its caller.
// In player mode (TQuelvarine::IsPlayerDataMode) the global "debugfunc" is the handler.
#pragma once

#include <string>

#include "platform/wxString.h"

struct lua_State;

// Leaves the stack as found on every path and answers false on any failure (results of the
// file are dropped).
bool RunLuaFile(const wxString& path);
// Keeps the file's results on the stack on success.
bool RunLuaFileUtf8(const char* path);
// Calls the registry function with the argCount values already pushed. True when it
// returned nothing (or failed), else the truth of its last result, which is popped.
bool RunLuaReference(int reference, int argCount);
bool RunLuaChunk(const std::string& code, const std::string& chunkName);
bool RunLuaString(const std::string& code);
bool RunLuaCString(const char* code);
// Always under the handler: leaves exactly the chunk's first result on success, nothing on
// failure.
void RunLuaChunkForResult(const std::string& code, const std::string& chunkName);

// The engine's print: the tostring texts of its arguments joined by tabs, logged at info.
int LuaPrint(lua_State* state);
// The first 120 characters, with every backslash-n pair turned into a blank.
wxString ShortenForLog(const wxString& text);

// Pushes "debugfunc" (a function that keeps the message while it is undefined).
void PushMessageHandler(lua_State* state);
// The same, read from the globals table at the absolute index globals.
void PushMessageHandlerFrom(lua_State* state, int globals);
// Pushes a global without metamethods: the engine reads globals outside protected calls,
// where a raising __index on the global table (a script's strict mode) would end the program.
void PushRawGlobal(lua_State* state, const char* name);
