// EditorCommand: the guarded run and the argument readers shared by the commands.
#include "editor/commands/EditorCommand.h"

#include <exception>

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

// Runs the command's Prepare under a catch-all that turns an exception into a logged false, then
// pushes a stored result for Lua. The other methods read positional arguments and the flush flag
// from the parser for the concrete commands. A plain false from Prepare ends the run without a
// message or result.
bool EditorCommand::Run() {
    try {
        if (!Prepare()) return false;
    } catch (const std::exception& error) {
        QEL_LOG(LOG_ERROR, u"%s failed: %s", wxString(GetName()), Utf8CStringToWxString(error.what()));
        return false;
    } catch (...) {
        QEL_LOG(LOG_ERROR, u"%s failed: %s", wxString(GetName()), wxString(u"unknown error"));
        return false;
    }
    const TScriptValue& result = GetCommandResult();
    if (result.GetKind() != TScriptValue::kNone) result.PushToLua(GetLuaState());
    return true;
}

bool EditorCommand::GetArgument(unsigned index, TScriptValue& out) const {
    return parser.GetArgument(index, &out);
}

bool EditorCommand::GetObjectArgument(unsigned index, TObjectId& out) const {
    TScriptValue value;
    if (!parser.GetArgument(index, &value)) return false;
    // Written only when the argument exists, so out otherwise keeps its previous value.
    out = value.GetObject().GetId();
    return true;
}

bool EditorCommand::GetFlushFlag() const {
    TScriptValue value;
    return parser.GetFlagArgument(u"flush", &value) && value.GetBool();
}
