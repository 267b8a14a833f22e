// The device id of the mouse events that the engine pushes itself (a script's createEvent):
// such an event has no position of its own, so its press or release happens where the game's
// pointer is. Real mice report 0 (SDL's touch mouse is 0xFFFFFFFF).
#pragma once

#include <cstdint>

constexpr uint32_t kPushedMouseDevice = 0xFFFFFFFEu;
