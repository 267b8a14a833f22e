// WindowResolution: the game window's size from the resolution mode (-r, else config.ini's
// RESOLUTION). Game: the game's screen size; Desktop: the desktop's size; WxH: that size;
// Auto: the game's size when it fits on the desktop, else the largest size of the game's shape
// that fits. An unknown desktop (0x0) leaves Desktop and Auto at the game's size.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"
#include "player/startup/PlayerOptions.h"

wxPoint ChooseWindowSize(TResolutionOption mode, const wxPoint& requested, const wxPoint& game,
                         const wxPoint& desktop);
