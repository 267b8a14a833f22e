// CmdSetWindowTitle: the title of the player's window; an empty one keeps the old.
#include "player/script/CmdSetWindowTitle.h"

#include <SDL2/SDL.h>

#include "graphics/TGraphicsSubSystem.h"
#include "lua/TScriptValue.h"
#include "script/commands/TArgSyntax.h"

void CmdSetWindowTitle::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Sets the window title.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"WindowTitle", u"Title bar name of display window.");
    syntax.AddExample(u"", u"setWindowTitle(\"My Adventure\")");
    syntax.SetNameAndGroup(u"setWindowTitle", u"QelPlayerCmds");
}

bool CmdSetWindowTitle::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) title = value.GetString();
    return Execute();
}

bool CmdSetWindowTitle::Execute() {
    SDL_Window* window = GetApplicationWindow();
    if (window && !title.empty()) SDL_SetWindowTitle(window, title.ToUtf8().c_str());
    return true;
}
