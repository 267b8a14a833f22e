// GameClickEvents: a person's pointer on the player's window, as SDL events pushed for the
// player's loop: the pointer brought over a game point, and the left button pressed and
// released there, at the window pixel that shows the point.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/wxPoint.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/TGameControl.h"

inline void PushGamePointer(const TGameControl& control, wxPoint game) {
    const wxPoint at = GameToWindow(game, DisplayRectangle, control.GetScreenSize());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = at.x;
    move.motion.y = at.y;
    SDL_PushEvent(&move);
}

inline void PushGameLeftClick(const TGameControl& control, wxPoint game) {
    const wxPoint at = GameToWindow(game, DisplayRectangle, control.GetScreenSize());
    for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
}
