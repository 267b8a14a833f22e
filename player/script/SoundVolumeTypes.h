// SoundVolumeTypes: the five general volume types of the scripts (eMusicVolume 0 to
// eGlobalVolume 4); another type is logged and refused.
#pragma once

#include <cstdint>

bool CheckSoundVolumeType(int32_t type);
