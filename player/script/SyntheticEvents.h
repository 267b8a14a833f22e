// SyntheticEvents: input made by scripts, pushed into SDL's event queue as if it came from
// the mouse, the keyboard or a game controller (kinds 0..14 of createEvent); the two axis
// kinds steer the game controller of the game control instead. Mouse buttons and the wheel
// carry no position and the pushed-mouse device id: they act where the game's pointer is.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

// The createEvent name's kind; -1 when unknown (names compare case-sensitively).
int32_t FindSyntheticEventKind(const char* name);
// False for a kind outside 0..14 and when SDL refuses the event (logged).
bool PushSyntheticEvent(int32_t kind, const wxPoint& position, int32_t acceleration, int32_t threshold);
