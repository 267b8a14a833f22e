// TSceneSound: what the shown scene asks of the sound system: its background music and its
// audio buses. The music volume is the scene's gain in decibels (0 full, -100 silent), balances
// -100..100. The sound system installs its implementation; without one a scene is silent.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TSceneSound {
public:
    // Replaces the playing background music over the transition; an empty path stops it.
    virtual void StartMusic(const wxString& path, int32_t volume, int32_t balance, int32_t transitionMs) = 0;
    // Volume and balance of the playing background music of the path.
    virtual void SetMusicLevels(const wxString& path, int32_t volume, int32_t balance) = 0;
    // These buses play for the scene; the others fade out.
    virtual void SetSceneAudioBusses(const std::vector<TQelObjRef>& busses) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TSceneSound* sound);
    static TSceneSound* Get();

protected:
    ~TSceneSound() = default;
};

// A scene's background music with its levels over the music transition, and its audio buses,
// through the installed sound system (nothing without one).
void StartSceneMusic(const TQelObjRef& scene);
void SetSceneAudioBusses(const TQelObjRef& scene);
