// CmdReplaceGame: a file that is missing or is no packed game fails the call at once and the
// running game goes on.
#include "player/script/CmdReplaceGame.h"

#include "data/model/TQuelvarine.h"
#include "files/GameFileAccess.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

void CmdReplaceGame::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Replaces the game with a file relative from the current file.");
    syntax.AddArgument(TScriptValue::kPath, true);
    syntax.AddArgumentDoc(u"path", u"Relative filename of game file.");
    syntax.AddExample(u"", u"replaceGame(\"chapter2.qel\")");
    syntax.SetNameAndGroup(u"replaceGame", u"QelPlayerCmds");
}

bool CmdReplaceGame::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    path = value.GetPath();
    MakeNativePath(path);
    return Execute();
}

bool CmdReplaceGame::Execute() {
    TGameControl* control = GetPlayerGameControl();
    if (!control) return false;
    const wxString file = ExtractDirectory(control->GetGame().GetFileName()) + path;
    if (FileExists(file) && !IsComposedFile(file)) {
        QEL_LOG(LOG_ERROR, u"game file could not be loaded %s", file);
        return false;
    }
    return control->ReplaceGame(path, true);
}
