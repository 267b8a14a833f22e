// THScene: the sound system's part in following the scene object: music and audio buses.
#include "runtime/scenes/THScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/scenes/TSceneSound.h"

// Turns a changed scene field into the matching sound request and tells the caller whether it was
// a sound field. The answer is true even when no sound system is installed.
bool THScene::OnSoundFieldChanged(int32_t fieldId) {
    TSceneSound* sound = TSceneSound::Get();
    switch (fieldId) {
    case XmlId::SceneBackgroundMusic:
        StartSceneMusic(data);
        return true;
    case XmlId::SceneMusicVolume:
    case XmlId::SceneMusicBalance:
        // Adjusts the levels without starting the music again; this direct call needs its own null
        // check.
        if (sound)
            sound->SetMusicLevels(data.GetPath(XmlId::SceneBackgroundMusic),
                                  data.GetInt(XmlId::SceneMusicVolume),
                                  data.GetInt(XmlId::SceneMusicBalance));
        return true;
    case XmlId::SceneAudioBusses:
        SetSceneAudioBusses(data);
        return true;
    default: return false;
    }
}
