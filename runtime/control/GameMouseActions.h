// GameMouseActions: the game's own actions of the mouse events (left click, double click, hold
// released, holding, right and middle click, the wheel) and whether the event's interaction
// follows them.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

// Starts the game's action of a pressed mouse event (script code) when the game has one. True
// when the event's interaction still follows: without an action, for events without a click
// behaviour, and when the behaviour sends the character (1 to the pointer, 2 to objects);
// behaviour 0 makes the action take the place of the interaction.
bool StartGameMouseAction(const TQelObjRef& game, int32_t code);
