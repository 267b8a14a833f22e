// The device entry points and the SDL callback that feeds the device from the mixer.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "audio/al/AudioLayerTables.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kBlockBytes = kBlockFrames * 2 * static_cast<int32_t>(sizeof(float));

// The part of the last mixed block that the device has not taken yet. Touched only by the
// callback's thread.
struct CallbackCarry {
    float block[kBlockFrames * 2];
    int32_t used = kBlockBytes;
};
CallbackCarry carry;

bool audioStarted = false; // the audio subsystem was started by alcCreateContext

} // namespace

ALCdevice alcOpenDevice(const char*) { return 1; }

// SDL's device lock is held around the callback, which takes the layer lock: opening and
// starting the device therefore happen outside the layer lock.
ALCcontext alcCreateContext(ALCdevice, const ALint*) {
    {
        TMutexLock lock(Layer().lock);
        if (Layer().device) return 1;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            QEL_LOG(LOG_ERROR, u"Audio: %s", Utf8CStringToWxString(SDL_GetError()));
            return 0;
        }
        audioStarted = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kLayerRate;
    wanted.format = AUDIO_F32LSB;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = AudioStreamCallback;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        QEL_LOG(LOG_ERROR, u"Audio: %s", Utf8CStringToWxString(SDL_GetError()));
        if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted = false;
        return 0;
    }
    carry.used = kBlockBytes; // the device is paused: the callback does not run yet
    {
        TMutexLock lock(Layer().lock);
        Layer().device = device;
    }
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

ALboolean alcMakeContextCurrent(ALCcontext) { return 1; }

void alcDestroyContext(ALCcontext) {
    uint32_t device;
    {
        TMutexLock lock(Layer().lock);
        device = Layer().device;
        Layer().device = 0;
    }
    // Closing waits for the callback, which takes the layer lock: not under the lock.
    if (device) SDL_CloseAudioDevice(device);
    if (device && audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (device) audioStarted = false;
}

ALboolean alcCloseDevice(ALCdevice) { return 1; }

bool AudioLayerHasDevice() {
    uint32_t device;
    {
        TMutexLock lock(Layer().lock);
        device = Layer().device;
    }
    // A device closed under the layer (the audio subsystem shut down) no longer plays.
    return device && SDL_WasInit(SDL_INIT_AUDIO) && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING;
}

bool AudioLayerHasDriver() {
    return SDL_WasInit(SDL_INIT_AUDIO) && SDL_GetCurrentAudioDriver();
}

void AudioStreamCallback(void*, uint8_t* stream, int length) {
    if (length < 1) return;
    int32_t written = 0;
    while (written < length) {
        if (carry.used == kBlockBytes) {
            MixBlock(carry.block);
            carry.used = 0;
        }
        const int32_t count = std::min(kBlockBytes - carry.used, length - written);
        std::memcpy(stream + written, reinterpret_cast<const uint8_t*>(carry.block) + carry.used,
                    static_cast<size_t>(count));
        carry.used += count;
        written += count;
    }
}
