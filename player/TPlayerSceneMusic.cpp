// The shown scene's music and buses through the scene's sound seam.
#include "player/TPlayerSceneMusic.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "runtime/scenes/TSceneSound.h"

void TPlayerSceneMusic::Follow(const TQelObjRef& scene) {
    if (scene == shown) return;
    shown = scene;
    TSceneSound* sound = TSceneSound::Get();
    if (!sound || scene.IsEmpty()) return;
    std::vector<TQelObjRef> busses;
    scene.GetLinks(XmlId::SceneAudioBusses, 0, busses);
    sound->SetSceneAudioBusses(busses);
    if (scene.GetBool(XmlId::SceneContinueMusic)) return;
    // The scene's music volume is a gain in decibels.
    sound->StartMusic(scene.GetPath(XmlId::SceneBackgroundMusic), scene.GetInt(XmlId::SceneMusicVolume),
                      scene.GetInt(XmlId::SceneMusicBalance), kFadeMs);
}
