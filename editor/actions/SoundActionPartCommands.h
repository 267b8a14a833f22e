// SoundActionPartCommands: the commands whose path is a sound file, whose two integers the
// path control's preview plays at as volume and balance.
#pragma once

#include <cstdint>

bool IsSoundActionPartCommand(int32_t command);
