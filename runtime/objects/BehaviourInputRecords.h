// The input that behaviours' event hooks receive, as the runtime hands it to the script side:
// mouse events of the entity under the pointer, and the game's key and controller events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxPoint.h"

// The script runtime's EventType numbers.
namespace BehaviourEventType {
constexpr int32_t MouseOver = 0, MouseOut = 1, MouseMove = 2, MouseDown = 3, MouseUp = 4, MouseDouble = 5,
                  WheelUp = 6, WheelDown = 7, KeyDown = 9, KeyUp = 10, ControllerDown = 11, ControllerUp = 12,
                  ControllerAxis = 13, TextInput = 19, ControllerConnected = 20, ControllerDisconnected = 21;
} // namespace BehaviourEventType

struct TBehaviourMouseEvent {
    int32_t type = 0;
    wxPoint position{0, 0};
    int32_t button = 0;
};

struct TBehaviourKeyEvent {
    int32_t type = 0;
    int32_t keyCode = 0;
    std::string text; // UTF-8
    int32_t mod = 0;
};

struct TBehaviourControllerEvent {
    int32_t type = 0;
    float value = 0.0f;
    int32_t axis = 0;
    int32_t device = 0;
    int32_t button = 0;
};
