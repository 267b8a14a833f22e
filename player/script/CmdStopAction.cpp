// CmdStopAction: the argument is the active object that startAction answered, not the data object.
#include "player/script/CmdStopAction.h"

#include "lua/TScriptValue.h"
#include "runtime/actions/RunningActions.h"
#include "script/commands/TArgSyntax.h"

// Declares one mandatory object argument, which Run reads as argument 0.
void CmdStopAction::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(
        u"Stops a running action. If the action is not found (because it is not running) nothing happens.");
    syntax.AddArgument(TScriptValue::kObject, true);
    syntax.AddArgumentDoc(u"action", u"Quelvarine object which specifies an action.");
    syntax.AddExample(u"", u"local running = startAction(\"Actions[OpenDoor]\")\nstopAction(running)");
    syntax.AddExample(u"", u"stopAction(ActiveActions[\"OpenDoor\"])");
    syntax.SetNameAndGroup(u"stopAction", u"QelPlayerCmds");
}

// Run fills handle and Execute works from that member alone, so an Execute without a preceding Run
// acts on whatever handle still holds.
bool CmdStopAction::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    handle = value.GetObject();
    return Execute();
}

bool CmdStopAction::Execute() {
    // No outcome is passed on: the script gets no result value, and the command succeeds even when
    // the action was not running.
    StopAction(handle, false);
    return true;
}
