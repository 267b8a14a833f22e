// SoundVolumes: the sound system clamps the level into -100..0 itself.
#include "audio/sound/SoundVolumes.h"

#include <cmath>

int32_t VolumeToDecibels(int32_t volume) {
    if (volume <= 0) return -100;
    return static_cast<int32_t>(20.0 * std::log10(volume / 100.0));
}
