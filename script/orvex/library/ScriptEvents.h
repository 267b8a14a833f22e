// CreateEvent(type[, position[, a, b]]): scripts hand a synthetic input event to the game. The
// free function is declared among the library's overloaded free functions; the program that runs
// the game installs the event creation (the editor installs none, and the calls do nothing).
#pragma once

#include <cstdint>

using ScriptEventCreator = void (*)(int32_t kind, int32_t x, int32_t y, int32_t a, int32_t b);

void SetScriptEventCreator(ScriptEventCreator creator);
// Once per process, after the point class and the CreateEventType enumeration are declared.
void DeclareCreateEvent();
