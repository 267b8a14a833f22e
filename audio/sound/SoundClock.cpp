// The sound clock.
#include "audio/sound/SoundClock.h"

#include <mutex>

#include "platform/SystemServices.h"

namespace soundengine {

// Answers with the installed clock, or the platform ticks while none is set; the clock runs under
// the lock and must not call back here.
static std::mutex clockLock;
static std::function<uint64_t()> soundClock;

uint64_t SoundMilliseconds() {
    std::lock_guard<std::mutex> guard(clockLock);
    return soundClock ? soundClock() : GetTicks();
}

void SetSoundClock(std::function<uint64_t()> clock) {
    std::lock_guard<std::mutex> guard(clockLock);
    soundClock = std::move(clock);
}

} // namespace soundengine
