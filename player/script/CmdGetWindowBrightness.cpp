// CmdGetWindowBrightness: the window's brightness, which the player does not change: always 100.
#include "player/script/CmdGetWindowBrightness.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Answers a script with a fixed brightness, pushed to Lua as an integer. No window or renderer is
// asked, so the command works without either.
void CmdGetWindowBrightness::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Returns the brightness (gamma) for the window.\n\nNote: 0 is completely dark and "
                          u"100 is normal brightness.");
    syntax.AddExample(u"", u"local value = getWindowBrightness()");
    syntax.SetNameAndGroup(u"getWindowBrightness", u"QelPlayerCmds");
}

bool CmdGetWindowBrightness::Run() {
    return Execute();
}

bool CmdGetWindowBrightness::Execute() {
    TScriptValue& result = GetCommandResult();
    // On the scale in the description, 100 is normal brightness and 0 is completely dark.
    result.SetInt(100);
    result.PushToLua(GetLuaState());
    return true;
}
