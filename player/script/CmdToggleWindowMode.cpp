// CmdToggleWindowMode: switches the window between fullscreen and windowed.
#include "player/script/CmdToggleWindowMode.h"

#include "graphics/render/GraphicsInterface.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/TArgSyntax.h"

void CmdToggleWindowMode::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(u"Toggle the window mode to fullscreen or windowed.");
    syntax.AddExample(u"", u"toggleWindowMode()");
    syntax.SetNameAndGroup(u"toggleWindowMode", u"QelPlayerCmds");
}

bool CmdToggleWindowMode::Run() {
    return Execute();
}

bool CmdToggleWindowMode::Execute() {
    // Without a renderer the command does nothing. It still returns true and pushes no value, so a
    // script sees no difference between a switched window and a call that had no renderer to act
    // on.
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->ToggleWindowMode();
    return true;
}
