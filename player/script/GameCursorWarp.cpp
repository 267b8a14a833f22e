/*
 * Scales a point from game resolution to window pixels, moves the pointer there and queues a
 * matching SDL motion event. The resolution, display rectangle and window are checked before the
 * first SDL call, so an early return leaves the pointer alone.
 */
#include "player/script/GameCursorWarp.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/TGraphicsSubSystem.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/CommandSystem.h"

void WarpCursorToGamePosition(const wxPoint& position, const char16_t* caller) {
    TQuelvarine* game = GetCommandProject();
    if (!game) return;
    const wxPoint resolution = game->GetGameObject().GetPoint(XmlId::GameWindowResolution);
    if (resolution.x <= 0 || resolution.y <= 0) {
        QEL_LOG(LOG_WARNING, u"%s: the game's window resolution %dx%d is empty", caller, resolution.x,
                resolution.y);
        return;
    }
    const TRect* display = GetScriptDisplayRectangle();
    SDL_Window* window = GetApplicationWindow();
    if (!display || !window) return;
    // A script's far-off position stays at the end of the 32-bit range.
    const int32_t x = ClampToInt32(
        std::trunc(double(position.x) / double(resolution.x) * double(display->width)) + display->x);
    // The scaled part is truncated before the offset is added: y 540 of 1080 on a display 600 high
    // that starts at 60 gives 300 + 60 = 360.
    const int32_t y = ClampToInt32(
        std::trunc(double(position.y) / double(resolution.y) * double(display->height)) + display->y);
    SDL_WarpMouseInWindow(window, x, y);
    // Zero-initialised, so the fields not set below, such as the relative motion and the button
    // state, are 0.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
}
