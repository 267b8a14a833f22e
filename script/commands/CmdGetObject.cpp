// CmdGetObject: resolves an object path or a reference text "(table,id)".
#include "script/commands/CmdGetObject.h"

#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Looks up one object from text and hands it to Lua. BuildSyntax describes the arguments for the
// parser, Run copies the parsed values into members, and Execute works from those members alone,
// leaving the object both in the shared command result and on the Lua stack.
void CmdGetObject::BuildSyntax(TArgSyntax& syntax) {
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"path_or_tuple",
        u"The object path: the plural name of a table followed by the object's name in square brackets (the "
        u"game table has no brackets), optionally followed by a dot and the name of a link or link-list "
        u"field; a "
        u"link-list field takes the name of the linked object in square brackets, and further steps may "
        u"follow. "
        u"Alternatively a tuple of table id and object id, e.g. \"(0,3)\".");
    // Argument positions follow the order of these calls; Run reads the path at 0 and this flag at
    // 1.
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(
        u"logWarning",
        u"If true (default) a warning will be printed to the log file if the object could not be "
        u"found.");
    syntax.AddResultDoc(u"quelvarineObject",
                        u"The found quelvarine object or an empty object if no object was found.");
    syntax.AddExample(
        u"Access object by scanning whole object table (object name must be unique for whole table)",
        u"local door = getObject(\"Objects[Door]\")");
    syntax.AddExample(u"Specific object access",
                      u"local door = getObject(\"Scenes[Hall].SceneObjects[Door]\")");
    syntax.SetNameAndGroup(u"getObject", u"QelObjectCmds");
}

bool CmdGetObject::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    path = value.GetString();
    // An omitted flag means true, so lookups warn unless the script turns it off.
    logWarning = parser.GetArgument(1, &value) ? value.GetBool() : true;
    return Execute();
}

bool CmdGetObject::Execute() {
    TQelObjRef object;
    // The outcome of the lookup is not tested: a missing object is a normal result, and the script
    // gets the empty object instead of a "Failed to execute" error.
    ResolveObjectReference(path, object, logWarning);
    TScriptValue& result = GetCommandResult();
    result.SetObject(object);
    // The command entry returns a value to Lua only if the result record is set and the stack has
    // grown, so both steps are needed.
    result.PushToLua(GetLuaState());
    return true;
}
