// TSceneSoundSystem: music is the sound system's one background music.
#include "runtime/sound/TSceneSoundSystem.h"

#include "audio/sound/SoundVolumes.h"

void TSceneSoundSystem::StartMusic(const wxString& path, int32_t volume, int32_t balance, int32_t transitionMs) {
    // An empty path is a scene without music: the playing one fades out.
    if (path.empty()) return sound.StopMusic(true);
    sound.StartSound(path, TQelObjRef(), VolumeToDecibels(volume), balance, true, soundengine::kMusic, transitionMs,
                     0);
}

void TSceneSoundSystem::SetMusicLevels(const wxString& path, int32_t volume, int32_t balance) {
    sound.SetSoundPropertiesByPath(path, VolumeToDecibels(volume), balance, soundengine::kMusic, true, 0);
}

void TSceneSoundSystem::SetSceneAudioBusses(const std::vector<TQelObjRef>& busses) {
    sound.SetSceneContainers(busses);
}
