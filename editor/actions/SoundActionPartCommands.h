// SoundActionPartCommands: the commands whose path is a sound file, whose first integer the
// path control's preview plays at as volume and, where it is one, the second as balance.
#pragma once

#include <cstdint>

bool IsSoundActionPartCommand(int32_t command);
// False for the sound fade, whose second integer is the fade's duration.
bool SoundActionPartHasBalance(int32_t command);
