// RedrawRequests: what is moving on screen without input (a fade between skin states, a
// dialog's opening, a blinking caret, a loading ring) asks for a frame at a time of its own;
// the window loop sleeps until the earliest such time or the next input. Main thread only.
#pragma once

#include <cstdint>

// A frame is wanted in at most this many milliseconds (0: the next turn).
void RequestRedrawIn(uint32_t milliseconds);
// Milliseconds until the earliest wanted frame (0 when it is due); false when none is wanted.
bool NextRedrawIn(uint32_t& milliseconds);
// The due requests are answered by the frame being drawn now.
void ClearDueRedraws();
