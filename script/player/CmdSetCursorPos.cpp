// CmdSetCursorPos: moves the mouse to a game position, through the game's rectangle in the
// window, and lets the game's input see the move.
#include "script/player/CmdSetCursorPos.h"

#include <SDL2/SDL.h>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/TGraphicsSubSystem.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TArgSyntax.h"
#include "script/lua/TScriptValue.h"
#include "script/player/ScriptRenderer.h"

void CmdSetCursorPos::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"3.3");
    syntax.SetDescription(u"Sets the absolute cursor position.");
    syntax.AddArgument(TScriptValue::kPoint, true);
    syntax.AddArgumentDoc(u"pos", u"The position where the cursor will be set to.");
    syntax.AddExample(u"", u"setCursorPos({x = 120, y = 100})");
    syntax.SetNameAndGroup(u"setCursorPos", u"QelPlayerCmds");
}

// Without a readable argument the position keeps the value it had before, and Execute still runs.
bool CmdSetCursorPos::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) position = value.GetPoint();
    return Execute();
}

bool CmdSetCursorPos::Execute() {
    TQuelvarine* game = GetCommandProject();
    const TRect* display = GetScriptDisplayRectangle();
    SDL_Window* window = GetApplicationWindow();
    // With no game, display rectangle or window there is nothing to move, and the command still
    // counts as done.
    if (!game || !display || !window) return true;
    const wxPoint resolution = game->GetGameObject().GetPoint(XmlId::GameWindowResolution);
    // A game without a resolution has no scale from game to window pixels.
    if (resolution.x <= 0 || resolution.y <= 0) {
        QEL_LOG(LOG_WARNING, u"setCursorPos: the game's window resolution %dx%d is empty", resolution.x,
                resolution.y);
        return true;
    }
    // Scales from game to window pixels, then adds the rectangle's origin. With a resolution 1920
    // wide and a display 960 wide at x = 100, position 480 becomes 240 + 100 = 340. The cast drops
    // the fraction before the origin is added.
    const int32_t x =
        int32_t(double(position.x) / double(resolution.x) * double(display->width)) + display->x;
    const int32_t y =
        int32_t(double(position.y) / double(resolution.y) * double(display->height)) + display->y;
    SDL_WarpMouseInWindow(window, x, y);
    // The queued event carries the same window pixels as the warp; the fields not set here, such
    // as the relative motion, stay zero.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    return true;
}
