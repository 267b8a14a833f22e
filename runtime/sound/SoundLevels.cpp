// SoundLevels: the sound system limits gains above 0 dB itself.
#include "runtime/sound/SoundLevels.h"

#include <cmath>

int32_t PercentToDecibels(int32_t volume) {
    if (volume <= 0) return -100;
    return static_cast<int32_t>(20.0 * std::log10(volume / 100.0));
}
