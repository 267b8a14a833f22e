// ObjectCommands: the registration routines of getObject and getTime.
#include "script/commands/ObjectCommands.h"

#include "script/commands/CmdGetObject.h"
#include "script/commands/CmdGetTime.h"
#include "script/commands/CommandRegistry.h"

// InitCommandSystem installs this as the binder for built-in commands, so another built-in command
// needs a call here.
void BindObjectCommands(lua_State* state) {
    BindGetObjectCommand(state);
    BindGetTimeCommand(state);
}

void BindGetObjectCommand(lua_State* state) {
    // Name, thunk and syntax builder must come from the same command class, since the thunk is
    // instantiated for that class.
    BindCommand(state, CmdGetObject::kName, CommandThunk<CmdGetObject>, CmdGetObject::BuildSyntax);
}

void BindGetTimeCommand(lua_State* state) {
    BindCommand(state, CmdGetTime::kName, CommandThunk<CmdGetTime>, CmdGetTime::BuildSyntax);
}
