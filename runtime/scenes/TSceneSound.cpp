// TSceneSound: the installed sound system and what a scene's fields ask of it.
#include "runtime/scenes/TSceneSound.h"

#include "data/game/GameXmlIds.h"

namespace {
// Keeps the installed sound system and hands it the music and buses read from a scene. Both scene
// functions return before reading any field when nothing is installed.
constexpr int32_t kMusicTransitionMs = 3000;
TSceneSound* installedSound = nullptr;
}

void TSceneSound::Install(TSceneSound* sound) {
    installedSound = sound;
}
TSceneSound* TSceneSound::Get() {
    return installedSound;
}

void StartSceneMusic(const TQelObjRef& scene) {
    if (!installedSound) return;
    installedSound->StartMusic(scene.GetPath(XmlId::SceneBackgroundMusic),
                               scene.GetInt(XmlId::SceneMusicVolume), scene.GetInt(XmlId::SceneMusicBalance),
                               kMusicTransitionMs);
}

void SetSceneAudioBusses(const TQelObjRef& scene) {
    if (!installedSound) return;
    std::vector<TQelObjRef> busses;
    scene.GetLinks(XmlId::SceneAudioBusses, 0, busses);
    // An empty list is passed on too, so a scene without buses fades out those of the scene
    // before.
    installedSound->SetSceneAudioBusses(busses);
}
