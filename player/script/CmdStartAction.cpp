// CmdStartAction: the running action is answered by its active object.
#include "player/script/CmdStartAction.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "runtime/actions/RunningActions.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Passes a script's action object to the action runtime and hands back the object that stands for
// the running action. Run stores the argument in the handle, and Execute starts the action and
// pushes the answer onto the Lua stack.
void CmdStartAction::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Starts an action.");
    syntax.AddArgument(TScriptValue::kObject, true);
    syntax.AddArgumentDoc(u"action", u"Quelvarine object which specifies an action.");
    syntax.AddResultDoc(u"quelvarineObject", u"The quelvarine object representing the active action.");
    syntax.AddExample(u"", u"startAction(\"Actions[OpenDoor]\")");
    syntax.AddExample(u"", u"local running = startAction(Actions[\"OpenDoor\"])");
    syntax.SetNameAndGroup(u"startAction", u"QelPlayerCmds");
}

bool CmdStartAction::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    handle = value.GetObject();
    return Execute();
}

bool CmdStartAction::Execute() {
    TGAction* run = StartAction(handle);
    TScriptValue& result = GetCommandResult();
    // StartAction may return null; a default-constructed reference then takes the place of the
    // active object, so the script still receives one result and the command still succeeds.
    result.SetObject(run ? run->GetActiveObject() : TQelObjRef());
    result.PushToLua(GetLuaState());
    return true;
}
