// Moving the mouse pointer to a position of the game picture: scaled from the game's window
// resolution to the rectangle of the window that shows the picture, then pushed as a motion
// event so that the engine sees the move in its next event poll.
#pragma once

#include "platform/wxPoint.h"

// Nothing without a project, display rectangle or window; a resolution of 0 or less in either
// direction is logged with the caller's name and skipped (it gives no scale).
void WarpCursorToGamePosition(const wxPoint& position, const char16_t* caller);
