// CmdGetWindowMode: whether the window is fullscreen.
#include "player/script/CmdGetWindowMode.h"

#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Tells a script whether the game runs fullscreen, as a bool pushed to Lua. The answer is read
// from the renderer at each call and nothing is kept.
void CmdGetWindowMode::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(
        u"Returns the window mode (fullscreen or not).\n\nNote: true is fullscreen and false is windowed.");
    syntax.AddExample(u"", u"local value = getWindowMode()");
    syntax.SetNameAndGroup(u"getWindowMode", u"QelPlayerCmds");
}

bool CmdGetWindowMode::Run() {
    return Execute();
}

bool CmdGetWindowMode::Execute() {
    TScriptValue& result = GetCommandResult();
    // The first test guards the call after it: without a renderer the answer is false, the same as
    // for windowed.
    result.SetBool(GetScriptRenderer() && GetScriptRenderer()->IsFullscreen());
    result.PushToLua(GetLuaState());
    return true;
}
