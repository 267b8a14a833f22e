// TSceneSoundSystem: the shown scene's music and audio buses served by the sound system.
#pragma once

#include "audio/sound/TSoundInterface.h"
#include "runtime/scenes/TSceneSound.h"

class TSceneSoundSystem final : public TSceneSound {
public:
    explicit TSceneSoundSystem(soundengine::TSoundInterface& sound) : sound(sound) {}

    void StartMusic(const wxString& path, int32_t volume, int32_t balance, int32_t transitionMs) override;
    void SetMusicLevels(const wxString& path, int32_t volume, int32_t balance) override;
    void SetSceneAudioBusses(const std::vector<TQelObjRef>& busses) override;

private:
    soundengine::TSoundInterface& sound;
};
