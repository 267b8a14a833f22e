// The shown scene's background music on the sound system.
#include "player/TPlayerSceneMusic.h"

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameXmlIds.h"

void TPlayerSceneMusic::Follow(const TQelObjRef& scene) {
    if (scene == shown) return;
    shown = scene;
    if (!sound || scene.IsEmpty() || scene.GetBool(XmlId::SceneContinueMusic)) return;
    const wxString path = scene.GetPath(XmlId::SceneBackgroundMusic);
    if (path == playing && !path.empty() && sound->IsPlayingByPath(path)) return;
    if (!playing.empty()) sound->StopSoundByPath(playing);
    playing = path;
    // The scene's music volume is in decibels.
    if (!path.empty())
        sound->StartSound(path, TQelObjRef(), scene.GetInt(XmlId::SceneMusicVolume), scene.GetInt(XmlId::SceneMusicBalance),
                          true, soundengine::kMusic, kFadeMs, 0);
}
