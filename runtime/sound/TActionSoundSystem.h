// TActionSoundSystem: the action parts' sound requests served by the sound system. Sound
// volumes are gains in decibels as the parts store them; bus fades start and stop the bus's
// container with the part's curve and time.
#pragma once

#include "audio/sound/TSoundInterface.h"
#include "runtime/actionparts/TActionSound.h"

class TActionSoundSystem final : public TActionSound {
public:
    explicit TActionSoundSystem(soundengine::TSoundInterface& sound) : sound(sound) {}

    int32_t StartSound(const wxString& path, const TQelObjRef& object, int32_t volume, int32_t balance, bool loop,
                       int32_t kind, int32_t fadeMs, int32_t offsetMs) override;
    bool IsPlaying(const wxString& path) override;
    void StopSound(const wxString& path) override;
    int32_t FindSound(const wxString& path) override;
    // The flag of a sound is whether it loops.
    bool GetSoundFlag(int32_t id) override;
    int32_t GetSoundBalance(int32_t id) override;
    void SetSoundSettings(const wxString& path, int32_t volume, int32_t balance, int32_t kind, bool flag,
                          int32_t offsetMs) override;
    void SetSoundSettingsById(int32_t id, int32_t volume, int32_t balance, int32_t kind, bool flag,
                              int32_t offsetMs) override;
    // A faded sound keeps playing at its new volume.
    void FadeSound(int32_t id, int32_t durationMs, int32_t volume, bool keep) override;
    // -1 for a channel outside 0..4.
    int32_t GetVolume(int32_t channel) override;
    void SetVolumes(int32_t soundLevel, int32_t music, int32_t speech, int32_t movie, int32_t global) override;
    // The first value is the fade curve, the second its time in milliseconds.
    void FadeInBus(const TQelObjRef& bus, int32_t curve, int32_t durationMs) override;
    void FadeOutBus(const TQelObjRef& bus, int32_t curve, int32_t durationMs) override;

private:
    soundengine::TSoundInterface& sound;
};
