// CmdSetCursorPos: moves the mouse to a game position, through the game's rectangle in the
// window, and lets the game's input see the move.
#include "player/script/CmdSetCursorPos.h"

#include "lua/TScriptValue.h"
#include "player/script/GameCursorWarp.h"
#include "script/commands/TArgSyntax.h"

void CmdSetCursorPos::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"3.3");
    syntax.SetDescription(u"Sets the absolute cursor position.");
    syntax.AddArgument(TScriptValue::kPoint, true);
    syntax.AddArgumentDoc(u"pos", u"The position where the cursor will be set to.");
    syntax.AddExample(u"", u"setCursorPos({x = 120, y = 100})");
    syntax.SetNameAndGroup(u"setCursorPos", u"QelPlayerCmds");
}

bool CmdSetCursorPos::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) position = value.GetPoint();
    return Execute();
}

bool CmdSetCursorPos::Execute() {
    WarpCursorToGamePosition(position, u"setCursorPos");
    return true;
}
