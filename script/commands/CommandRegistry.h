// CommandRegistry: the process-wide map from command name (UTF-8) to its syntax record, the
// command result record, and the Lua entry shared by all commands (CommandThunk).
#pragma once

#include <string>

#include "platform/wxString.h"

struct lua_State;
class TArgSyntax;
class TCommand;
class TScriptValue;

// Takes ownership and answers true, unless the record is null or the name is taken (logged);
// then the record stays the caller's.
bool RegisterCommand(const wxString& name, TArgSyntax* syntax);
TArgSyntax* FindCommandSyntax(const char* name, size_t length);
void ClearCommandRegistry();
size_t GetCommandCount();

// The result of the last command call; each command entry clears it first.
TScriptValue& GetCommandResult();

// The body of every command entry: parses the Lua arguments into the new command, runs it and
// hands it to the queue (undoable) or deletes it. Raises "Invalid syntax for command %s" and
// "Failed to execute command %s" after the command is deleted.
int RunCommandEntry(lua_State* state, TCommand* command, const char* name);

// The Lua entry of a command class C, whose kName is its Lua name.
template <class C> int CommandThunk(lua_State* state) {
    return RunCommandEntry(state, new C, C::kName);
}

// Sets the global of the name to the entry and registers the syntax record built by fill.
void BindCommand(lua_State* state, const char* name, int (*entry)(lua_State*),
                 void (*fill)(TArgSyntax& syntax));
