// CmdUnregisterEventHandler: an unknown handler name changes nothing and is no failure.
#include "player/script/CmdUnregisterEventHandler.h"

#include "lua/TScriptValue.h"
#include "player/script/ScriptEventKinds.h"
#include "script/commands/TArgSyntax.h"

void CmdUnregisterEventHandler::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Unregisters an event handler function for a specific event.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"event",
                          u"The event which triggers the event handler to be called. Currently supported "
                          u"events: \"mainLoop\", \"mouseEvent\".");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"eventHandler",
                          u"The name of the lua function which is called when the event occurs. ");
    syntax.AddExample(u"mainLoop", u"unregisterEventHandler(\"mainLoop\", \"onMainLoop\")");
    syntax.SetNameAndGroup(u"unregisterEventHandler", u"QelPlayerCmds");
}

// Resolves the event name to a kind and keeps it with the handler name for Execute. Both names are
// copied out of the same value object, so the event text must be taken before the second
// GetArgument overwrites it.
bool CmdUnregisterEventHandler::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    const std::string event = value.GetString().ToUtf8();
    parser.GetArgument(1, &value);
    handler = value.GetString();
    kind = FindScriptEventKind(event, true);
    // A negative kind marks an event name that was not found. The command then fails and Execute
    // is skipped, so RemoveScriptEventHandler is not called with a negative kind from here.
    return kind >= 0 && Execute();
}

bool CmdUnregisterEventHandler::Execute() {
    RemoveScriptEventHandler(kind, handler);
    return true;
}
