// TSceneSoundSystem: music is the sound system's one background music.
#include "runtime/sound/TSceneSoundSystem.h"

void TSceneSoundSystem::StartMusic(const wxString& path, int32_t volume, int32_t balance, int32_t transitionMs) {
    // An empty path is a scene without music: the playing one fades out.
    if (path.empty()) return sound.StopMusic(true);
    sound.StartSound(path, TQelObjRef(), volume, balance, true, soundengine::kMusic, transitionMs,
                     0);
}

void TSceneSoundSystem::SetMusicLevels(const wxString& path, int32_t volume, int32_t balance) {
    sound.SetSoundPropertiesByPath(path, volume, balance, soundengine::kMusic, true, 0);
}

void TSceneSoundSystem::SetSceneAudioBusses(const std::vector<TQelObjRef>& busses) {
    sound.SetSceneContainers(busses);
}
