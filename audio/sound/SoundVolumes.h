// SoundVolumes: the runtime's and scripts' volumes (percent) as the sound system's whole-decibel levels.
#pragma once

#include <cstdint>

// 20 * log10(volume / 100) truncated toward zero; 0 or less gives -100 dB.
int32_t VolumeToDecibels(int32_t volume);
