// TSoundItem: one playing or kept sound of the sound system.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

namespace soundengine {

class TSoundItem {
public:
    virtual ~TSoundItem() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void ApplyVolume() = 0;
    virtual void Silence() = 0;
    virtual void SetFadeFactor(float factor) = 0;
    virtual int32_t GetVolume() const = 0;
    virtual int32_t GetBalance() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual int32_t GetOffset() const = 0;
    virtual int32_t GetDuration() const = 0;
    virtual float GetFloatProperty() const = 0;
    virtual bool IsLooping() const = 0;
    virtual void Pause() = 0;

    // Live: neither deleting nor stopped.
    bool IsLive() const { return !deleting && !stopped; }

    wxString path; // cut before its first "#"
    int32_t id = -1;
    int32_t fadeElapsed = 0;
    int32_t fadeDuration = 0;
    float fadeFrom = 0;
    float fadeTo = 0;
    bool paused = false;
    bool stopped = false;
    bool keep = false;
    bool deleting = false;
    bool fading = false;
    int32_t kind = 0;
    bool hardPaused = false;
};

} // namespace soundengine
