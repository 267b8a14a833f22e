// CmdGetCursorPos: the cursor position that the game control last took, in game pixels.
#include "player/script/CmdGetCursorPos.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Answers a script with the cursor position held by the game control, as a point pushed to Lua.
// The command takes no arguments, so Run goes straight to Execute.
void CmdGetCursorPos::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"3.3");
    syntax.SetDescription(u"Returns the current absolute cursor position.");
    syntax.AddResultDoc(u"pos", u"Table with x and y values containing cursor position.");
    syntax.AddExample(u"", u"local pos = getCursorPos()\nprint(pos.x, pos.y)");
    syntax.SetNameAndGroup(u"getCursorPos", u"QelPlayerCmds");
}

bool CmdGetCursorPos::Run() {
    return Execute();
}

bool CmdGetCursorPos::Execute() {
    TGameControl* control = GetPlayerGameControl();
    TScriptValue& result = GetCommandResult();
    // Without a game control the answer is (0, 0), which a script cannot tell from a cursor in
    // that corner.
    result.SetPoint(control ? control->CursorPosition() : wxPoint(0, 0));
    result.PushToLua(GetLuaState());
    return true;
}
