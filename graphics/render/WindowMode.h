// The window modes as scripts and stored settings number them; getting and setting the
// mode use this one table.
#pragma once

#include <cstdint>

enum WindowMode : int32_t {
    WINDOW_MODE_WINDOWED = 0,
    WINDOW_MODE_EXCLUSIVE = 1, // fullscreen with a display mode of its own
    WINDOW_MODE_DESKTOP = 2,   // fullscreen on the desktop's display mode
};
