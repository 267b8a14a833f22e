// THScene: the sound system's part in following the scene object: music and audio buses.
#include "runtime/scenes/THScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/scenes/TSceneSound.h"

using namespace XmlId;

bool THScene::OnSoundFieldChanged(int32_t fieldId) {
    TSceneSound* sound = TSceneSound::Get();
    switch (fieldId) {
    case SceneBackgroundMusic:
        StartSceneMusic(data);
        return true;
    case SceneMusicVolume:
    case SceneMusicBalance:
        if (sound)
            sound->SetMusicLevels(data.GetPath(SceneBackgroundMusic), data.GetInt(SceneMusicVolume),
                                  data.GetInt(SceneMusicBalance));
        return true;
    case SceneAudioBusses:
        SetSceneAudioBusses(data);
        return true;
    default: return false;
    }
}
