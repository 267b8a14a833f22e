// THScene: the sound system's part in following the scene object: music and audio buses.
#include "runtime/scenes/THScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/scenes/TSceneSound.h"

using namespace XmlId;

namespace {
constexpr int32_t kMusicTransitionMs = 3000;
}

bool THScene::OnSoundFieldChanged(int32_t fieldId) {
    TSceneSound* sound = TSceneSound::Get();
    switch (fieldId) {
    case SceneBackgroundMusic:
        if (sound)
            sound->StartMusic(data.GetPath(SceneBackgroundMusic), data.GetInt(SceneMusicVolume),
                              data.GetInt(SceneMusicBalance), kMusicTransitionMs);
        return true;
    case SceneMusicVolume:
    case SceneMusicBalance:
        if (sound)
            sound->SetMusicLevels(data.GetPath(SceneBackgroundMusic), data.GetInt(SceneMusicVolume),
                                  data.GetInt(SceneMusicBalance));
        return true;
    case SceneAudioBusses: {
        std::vector<TQelObjRef> busses;
        data.GetLinks(SceneAudioBusses, 0, busses);
        if (sound) sound->SetSceneAudioBusses(busses);
        return true;
    }
    default: return false;
    }
}
