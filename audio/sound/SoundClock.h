// The sound system's millisecond clock: fades of voices and items run on it. The platform
// ticks unless a test installs its own.
#pragma once

#include <cstdint>
#include <functional>

namespace soundengine {

uint64_t SoundMilliseconds();
void SetSoundClock(std::function<uint64_t()> clock);

} // namespace soundengine
