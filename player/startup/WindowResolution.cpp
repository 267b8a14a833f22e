// Choosing the game window's size.
#include "player/startup/WindowResolution.h"

#include <algorithm>

wxPoint ChooseWindowSize(TResolutionOption mode, const wxPoint& requested, const wxPoint& game,
                         const wxPoint& desktop) {
    const bool knownDesktop = desktop.x > 0 && desktop.y > 0;
    switch (mode) {
    case TResolutionOption::Size:
        return requested;
    case TResolutionOption::Desktop:
        return knownDesktop ? desktop : game;
    case TResolutionOption::Auto:
        if (!knownDesktop || (game.x <= desktop.x && game.y <= desktop.y)) return game;
        // The smaller of the two scales, in integers so that the shape's side never overshoots.
        if (int64_t(desktop.x) * game.y <= int64_t(desktop.y) * game.x)
            return wxPoint(desktop.x, std::max<int32_t>(1, int32_t(int64_t(game.y) * desktop.x / game.x)));
        return wxPoint(std::max<int32_t>(1, int32_t(int64_t(game.x) * desktop.y / game.y)), desktop.y);
    case TResolutionOption::None:
    case TResolutionOption::Game:
        break;
    }
    return game;
}
