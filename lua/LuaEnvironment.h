// LuaEnvironment: the set-up of the engine's Lua state with its globals (libraries, preloaded
// modules, classes, field-name and table-name globals, constants, game objects, folders and
// the error handler), the script game, and the set of names the engine itself defined.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

struct lua_State;
class TQuelvarine;

// The command layer binds the built-in commands (getObject, getTime) at their step of the
// set-up; it installs its binder before SetupLuaEnvironment runs.
using LuaCommandBinder = void (*)(lua_State* state);
void SetBuiltinCommandBinder(LuaCommandBinder binder);

// Once per process: creates the state and every global, then records the built-in names.
void SetupLuaEnvironment(TQuelvarine* game, const wxString& localAppDir, const wxString& localResourcesDir);
void CloseLuaEnvironment();
TQuelvarine* GetScriptGame();

// Adds the names of all current globals to the built-in set (never cleared).
void RecordBuiltinGlobals();
bool IsBuiltinGlobal(const wxString& name);

void SetFieldNameGlobal(int32_t fieldId);
void SetFieldNameGlobals();
void SetTableNameGlobals();
void SetEmptyObjectGlobal();
void SetGameGlobal();
void SetDividingPointGlobal();
void SetLocalDirGlobals(const wxString& localAppDir, const wxString& localResourcesDir);

// The global "debugerror": reports the error value to the developer tools and logs it with a
// traceback at info level; returns nothing and raises nothing.
int ReportLuaError(lua_State* state);
