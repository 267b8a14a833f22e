// TActionSound: what the sound, music, volume and bus parts ask of the sound system. A sound's
// volume is a gain in decibels (0 full, -100 silent) as parts and scenes store it; balances are
// -100..100; sound kinds 0 music, 1 effect. Volume channels (0..100): 0 sound, 1 music,
// 2 speech, 3 movie, 4 global. The sound system installs its implementation; without one these
// parts change nothing and no sound plays.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TActionSound {
public:
    // The new sound's id; -1 when none started.
    virtual int32_t StartSound(const wxString& path, const TQelObjRef& object, int32_t volume, int32_t balance,
                               bool loop, int32_t kind, int32_t fadeMs, int32_t offsetMs) = 0;
    virtual bool IsPlaying(const wxString& path) = 0;
    virtual void StopSound(const wxString& path) = 0;
    // The playing sound of the path; -1 when none.
    virtual int32_t FindSound(const wxString& path) = 0;
    virtual bool GetSoundFlag(int32_t id) = 0;
    virtual int32_t GetSoundBalance(int32_t id) = 0;
    virtual void SetSoundSettings(const wxString& path, int32_t volume, int32_t balance, int32_t kind, bool flag,
                                  int32_t offsetMs) = 0;
    virtual void SetSoundSettingsById(int32_t id, int32_t volume, int32_t balance, int32_t kind, bool flag,
                                      int32_t offsetMs) = 0;
    virtual void FadeSound(int32_t id, int32_t durationMs, int32_t volume, bool keep) = 0;
    virtual int32_t GetVolume(int32_t channel) = 0;
    // -1 leaves a channel as it is.
    virtual void SetVolumes(int32_t sound, int32_t music, int32_t speech, int32_t movie, int32_t global) = 0;
    virtual void FadeInBus(const TQelObjRef& bus, int32_t first, int32_t second) = 0;
    virtual void FadeOutBus(const TQelObjRef& bus, int32_t first, int32_t second) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TActionSound* sound);
    static TActionSound* Get();

protected:
    ~TActionSound() = default;
};
