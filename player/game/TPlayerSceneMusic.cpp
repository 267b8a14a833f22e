// The shown scene's music and buses through the scene's sound seam.
#include "player/game/TPlayerSceneMusic.h"

#include "data/game/GameXmlIds.h"
#include "runtime/scenes/TSceneSound.h"

void TPlayerSceneMusic::Follow(const TQelObjRef& scene) {
    if (scene == shown) return;
    shown = scene;
    if (scene.IsEmpty()) return;
    SetSceneAudioBusses(scene);
    if (!scene.GetBool(XmlId::SceneContinueMusic)) StartSceneMusic(scene);
}
