// The audio device.
#include "audio/sound/SoundDevice.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "audio/al/AudioLayer.h"
#include "platform/MessageLog.h"
#include "platform/ThreadServices.h"

namespace soundengine {

namespace {
// Opens the device, creates a context on it and makes that current, and stores the two handles
// only when all three steps worked. The handles are atomic, so AudioContextExists can be asked
// from another thread without a lock. The exit handler undoes the steps in reverse.
std::atomic<ALCdevice> device{0};
std::atomic<ALCcontext> context{0};

void CloseAtExit() {
    // A context must stop being current before it is destroyed, and the device can close only
    // after its context is gone.
    alcMakeContextCurrent(0);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}
} // namespace

bool OpenAudioDevice() {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ALCdevice opened = alcOpenDevice(nullptr);
        if (!opened) {
            LogPrintf(LOG_ERROR, u"Failed to create the audio device");
        } else if (const ALCcontext created = alcCreateContext(opened, nullptr); !created) {
            LogPrintf(LOG_ERROR, u"Failed to create the audio context");
            // Each failing branch gives back what its own attempt opened, so a retry starts from
            // nothing.
            alcCloseDevice(opened);
        } else if (!alcMakeContextCurrent(created)) {
            alcDestroyContext(created);
            LogPrintf(LOG_ERROR, u"Failed to make context current");
            alcCloseDevice(opened);
        } else {
            device = opened;
            context = created;
            alListenerf(AL_GAIN, 1.0f);
            alListener3f(AL_POSITION, 0, 0, 0);
            const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
            alListenerfv(0x100F, orientation);
            return true;
        }
        device = 0;
        context = 0;
        // A busy device may open a moment later; without a driver, or after the last attempt,
        // waiting only holds the start up.
        if (!AudioLayerHasDriver() || attempt + 1 == kAttempts) break;
        SleepMilliseconds(200);
    }
    return false;
}

void EnsureAudioDevice() {
    static std::once_flag once;
    // A failed series also counts as done, so later callers do not try again.
    std::call_once(once, [] {
        OpenAudioDevice();
        std::atexit(CloseAtExit);
    });
}

bool AudioContextExists() {
    return context != 0;
}

} // namespace soundengine
