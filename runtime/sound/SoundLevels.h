// SoundLevels: the runtime's volumes (percent) as the sound system's whole-decibel gains.
#pragma once

#include <cstdint>

// 20 * log10(volume / 100) truncated toward zero; 0 or less is silence (-100 dB).
int32_t PercentToDecibels(int32_t volume);
