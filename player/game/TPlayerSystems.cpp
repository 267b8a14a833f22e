// The game control's frame steps over the player's subsystems.
#include "player/game/TPlayerSystems.h"

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/TDebugConsole.h"
#include "graphics/TSpriteCache.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/game/TPlayerCharacters.h"
#include "player/game/TPlayerCursor.h"
#include "player/game/TPlayerInteraction.h"
#include "player/game/TPlayerInterfaces.h"
#include "player/game/TPlayerScenes.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/GameKeyActions.h"
#include "player/script/LuaPluginLoader.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/OrvexPluginParts.h"
#include "player/script/ScriptDownloads.h"
#include "player/startup/StartupScripts.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/control/TGameBehaviours.h"
#include "runtime/control/TGameScripts.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/BehaviourMouseEvents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/scenes/THScene.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/OrvexPlugins.h"
#include "script/orvex/runtime/ScriptDelays.h"

TPlayerSystems::TPlayerSystems(TQuelvarine& game, TPlayerCharacters& characters,
                               soundengine::TSoundInterface* sound, TGameClientSDK& clients)
    : game(game), characters(characters), sound(sound), clients(clients) {}

void TPlayerSystems::BuildBehaviours() {
    if (gameBehaviours) gameBehaviours->Build(game.GetGameObject());
    for (TGCharacter* character : characters.GetAll()) character->BuildBehaviours();
    if (interfaces) interfaces->BuildBehaviours();
}

void TPlayerSystems::ReleaseBehaviours() {
    if (gameBehaviours) gameBehaviours->Clear();
    for (TGCharacter* character : characters.GetAll()) character->ReleaseBehaviours();
    if (interfaces) interfaces->ReleaseBehaviours();
}

void TPlayerSystems::Connect(TPlayerScenes* shownScenes, TPlayerInteraction* handler,
                             TPlayerInterfaces* panels, TPlayerCursor* pointer, TGameBehaviours* behaviours) {
    scenes = shownScenes;
    interaction = handler;
    interfaces = panels;
    cursor = pointer;
    gameBehaviours = behaviours;
}

void TPlayerSystems::PollDownloads() {
    ::PollDownloads();
}

bool TPlayerSystems::ConsoleHandlesKey(const TKeyEvent& event) {
    return console && console->HandleKey(event.type, event.text, event.key, event.modifiers);
}

void TPlayerSystems::NotifyBehavioursOfKey(const TKeyEvent& event) {
    if (gameBehaviours) gameBehaviours->NotifyKey(event);
}

void TPlayerSystems::NotifyBehavioursOfMouse(uint32_t entity, int32_t type, const wxPoint& position,
                                             int32_t button) {
    SendBehaviourMouseEvent(entity, type, position, button);
}

void TPlayerSystems::RunGameKeyActions(const TKeyEvent& event) {
    ::RunGameKeyActions(event);
}

void TPlayerSystems::UpdateSound() {
    if (sound) sound->Update();
}

uint32_t TPlayerSystems::GetEntityAt(const wxPoint& position) {
    if (!scenes || !interaction || !interfaces) return kNoEntity;
    // Interfaces lie over the scene.
    int32_t entity = interfaces->GetEntityAt(position);
    if (entity == -1) entity = scenes->GetEntityAt(position, interaction->GetPickFilter());
    return entity == -1 ? kNoEntity : uint32_t(entity);
}

void TPlayerSystems::Interact(uint32_t entity, int32_t kind) {
    if (!interaction) return;
    // Clicks are the player's, on the entity under the pointer; they may walk to the pointer.
    if (kind == kInteractMouseEnters || kind == kInteractMouseLeaves)
        return interaction->Interact(entity == kNoEntity ? -1 : int32_t(entity), kind);
    // The savegame under a left click is selected before the click's action asks for it.
    if (kind == kInteractLeftClick && scenes) scenes->SelectSavegameAtCursor();
    interaction->Click(kind);
}

bool TPlayerSystems::IsCharacterNear(uint32_t entity, const TQelObjRef& character) {
    TEntityRegistry& registry = GetEntityRegistry();
    const TGCharacter* walker = TGCharacter::Find(character);
    if (!walker || !registry.Has<TGCharacter*>(entity)) return false;
    const TGCharacter* other = registry.Get<TGCharacter*>(entity);
    return other && other->IsNear(*walker, false);
}

void TPlayerSystems::UpdateCharacters(int32_t ms) {
    characters.Update(ms);
}

void TPlayerSystems::UpdateScene(int32_t ms) {
    if (scenes) scenes->Update(ms);
    if (scenes) scenes->Scrolling().Update(ms);
    if (scenes && scenes->GetShown()) scenes->GetShown()->UpdateSnoop(ms);
    if (scenes && scenes->GetShown()) music.Follow(scenes->GetShown()->GetDataObject());
    if (interfaces) interfaces->Update(characters);
}

void TPlayerSystems::UpdateCursor(int32_t) {
    if (cursor) cursor->Update();
}

void TPlayerSystems::RunClientCallbacks() {
    clients.RunCallbacks();
}

void TPlayerSystems::UpdateSpriteCache() {
    if (TSpriteCache* cache = TSpriteCache::GetInstance()) cache->Collect();
}

bool TPlayerSystems::UploadPreloadedPicture(int32_t msSinceFrameStart) {
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    return queue && queue->UploadNext(msSinceFrameStart);
}

void TPlayerSystems::CompleteCharacterWalks() {
    characters.CompleteWalks();
}

void TPlayerSystems::JumpToScrollTarget() {
    if (scenes) scenes->Scrolling().JumpToScrollTarget();
}

void TPlayerSystems::ReloadingGame(bool otherGame) {
    if (gameBehaviours) gameBehaviours->Clear();
    if (scenes) scenes->Close();
    if (interfaces) interfaces->Clear();
    characters.Clear();
    DeleteAllAnimations();
    // The new game's first scene starts its music even when it is the same file.
    if (sound) sound->StopMusic(false);
    music = TPlayerSceneMusic();
    if (!otherGame) return;
    // The old game's Orvex code goes as at the player's end: first the runs, waits and holds
    // that keep its objects, with its behaviours gone above. Its plug-ins go with it: their
    // parts are numbered by its own custom action parts.
    DestroyAllActions();
    ClearScriptDelays();
    ReleaseOrvexGameHolds();
    ClearOrvexPluginParts();
    UnloadGameScripts();
    ReleaseOrvexPlugins();
    ClearLuaPluginParts();
}

void TPlayerSystems::GameReloaded(bool otherGame) {
    if (sound) sound->LoadMixers(&game);
    if (interfaces) interfaces->Build();
    characters.Create(game.GetGameObject());
    // The game now loaded loads its plug-ins and compiles and defines its scripts as at the first
    // start; a reset keeps the plug-ins and the scripts of the first load. Either way its
    // behaviours are made anew.
    if (otherGame) {
        LoadPlugins(game, ExtractDirectory(game.GetFileName()));
        RunStartupScripts(game.GetGameObject());
    }
    BuildBehaviours();
}

void TPlayerSystems::PlaceCharactersAtStart() {
    std::vector<TQelObjRef> list;
    game.GetGameObject().GetLinksSorted(XmlId::GameCharacterLinks, list);
    for (const TQelObjRef& character : list) THScene::PlaceAtStart(character);
}

void TPlayerSystems::LoadSavegame(int32_t slot) {
    QEL_LOG(LOG_WARNING, u"qelplayer: the game has no savegame folder; slot %d is not loaded", slot);
}

void TPlayerSystems::StopSoundIfPlaying(const wxString& path) {
    if (sound && sound->IsPlayingByPath(path)) sound->StopSoundByPath(path);
}

void TPlayerSystems::PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) {
    if (sound) sound->StartSound(path, TQelObjRef(), volume, balance, false, soundengine::kEffect, 0, 0);
}
