// CmdSetWindowSize: resizes the window in windowed mode and centres it; fails in fullscreen.
#include "player/script/CmdSetWindowSize.h"

#include "graphics/render/GraphicsInterface.h"
#include "lua/TScriptValue.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/TArgSyntax.h"

void CmdSetWindowSize::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.1");
    syntax.SetDescription(u"Sets the size of the window.");
    syntax.AddArgument(TScriptValue::kPoint, true);
    syntax.AddArgumentDoc(u"size", u"The size of the window (available in windowed mode).");
    syntax.AddExample(u"", u"setWindowSize({x = 1280, y = 720})");
    syntax.SetNameAndGroup(u"setWindowSize", u"QelPlayerCmds");
}

bool CmdSetWindowSize::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) size = value.GetPoint();
    return Execute();
}

bool CmdSetWindowSize::Execute() {
    GraphicsInterface* renderer = GetScriptRenderer();
    return renderer && renderer->SetWindowSize(size.x, size.y);
}
