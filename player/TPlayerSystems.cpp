// The game control's frame steps over the player's subsystems.
#include "player/TPlayerSystems.h"

#include "audio/sound/TSoundInterface.h"
#include "graphics/TSpriteCache.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "platform/MessageLog.h"
#include "player/GameKeyActions.h"
#include "player/TPlayerScene.h"
#include "player/gameclient/TGameClientSDK.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "audio/sound/SoundVolumes.h"
#include "script/player/ScriptDownloads.h"

// Answers the game control's frame steps and queries by passing them to the scene, the sound
// system, the client services and the shared picture caches. It owns none of these: the scene and
// clients are references that must outlive it, while the sound system may be null, in which case
// the sound steps do nothing.
TPlayerSystems::TPlayerSystems(TPlayerScene& scene, soundengine::TSoundInterface* sound, TGameClientSDK& clients)
    : scene(scene), sound(sound), clients(clients) {}

void TPlayerSystems::PollDownloads() { ::PollDownloads(); }

void TPlayerSystems::RunGameKeyActions(const TKeyEvent& event) { ::RunGameKeyActions(event); }

void TPlayerSystems::UpdateSound() {
    if (sound) sound->Update();
}

uint32_t TPlayerSystems::GetEntityAt(const wxPoint& position) { return scene.GetEntityAt(position); }

// Both sides need a runtime character: the given one is looked up by its object, the other through
// the entity's component. An entity without that component, or with a null pointer in it, counts
// as not near.
bool TPlayerSystems::IsCharacterNear(uint32_t entity, const TQelObjRef& character) {
    TEntityRegistry& registry = GetEntityRegistry();
    const TGCharacter* walker = TGCharacter::Find(character);
    if (!walker || !registry.Has<TGCharacter*>(entity)) return false;
    const TGCharacter* other = registry.Get<TGCharacter*>(entity);
    return other && other->IsNear(*walker, false);
}

void TPlayerSystems::UpdateCharacters(int32_t ms) { scene.UpdateCharacters(ms); }

// The elapsed time is not used, since the step only checks whether the current scene changed.
void TPlayerSystems::UpdateScene(int32_t) { scene.Update(); }

void TPlayerSystems::RunClientCallbacks() { clients.RunCallbacks(); }

void TPlayerSystems::UpdateSpriteCache() {
    if (TSpriteCache* cache = TSpriteCache::GetInstance()) cache->Collect();
}

// False when there is no load queue; otherwise the queue's own answer, given the time already
// spent in this frame.
bool TPlayerSystems::UploadPreloadedPicture(int32_t msSinceFrameStart) {
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    return queue && queue->UploadNext(msSinceFrameStart);
}

void TPlayerSystems::LoadSavegame(int32_t slot) {
    QEL_LOG(LOG_WARNING, u"qelplayer: the game has no savegame folder; slot %d is not loaded", slot);
}

void TPlayerSystems::StopSoundIfPlaying(const wxString& path) {
    if (sound && sound->IsPlayingByPath(path)) sound->StopSoundByPath(path);
}

// The volume is converted to decibels before it reaches the sound system, while the balance passes
// through unchanged. The sound is tied to no object, hence the empty reference.
void TPlayerSystems::PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) {
    if (sound) sound->StartSound(path, TQelObjRef(), VolumeToDecibels(volume), balance, false, soundengine::kEffect, 0, 0);
}
