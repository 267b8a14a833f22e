// TPlayerSystems: the game control's frame steps and queries answered by the player's real
// subsystems: the characters, the shown scene and the interfaces (picking, the cursor shown),
// the interaction handler, the sound system with the shown scene's music, the renderer's sprite
// cache and picture preloading, script downloads, the game key actions and the game-client
// services and the developer console, which sees every key first.
// Savegame loads go to the game control's store; one that reaches here (a game run without a
// savegame folder) is logged.
#pragma once

#include "player/game/TPlayerSceneMusic.h"
#include "runtime/control/TGameSystems.h"

class TDebugConsole;
class TGameBehaviours;
class TGameClientSDK;
class TQuelvarine;
class TPlayerCharacters;
class TPlayerCursor;
class TPlayerInteraction;
class TPlayerInterfaces;
class TPlayerScenes;
namespace soundengine {
class TSoundInterface;
}

class TPlayerSystems final : public TGameSystems {
public:
    TPlayerSystems(TQuelvarine& game, TPlayerCharacters& characters, soundengine::TSoundInterface* sound,
                   TGameClientSDK& clients);

    // The parts made after the game control, and its game behaviours; until then (and after
    // nulls) the scene, picking, interaction, cursor and game-behaviour steps do nothing.
    void Connect(TPlayerScenes* scenes, TPlayerInteraction* interaction, TPlayerInterfaces* interfaces,
                 TPlayerCursor* cursor, TGameBehaviours* gameBehaviours);

    // The behaviours of the game, its characters and its interfaces, in that order: made once the
    // game's scripts are compiled (and again when the game is read again), and let go while the
    // component scripts are installed.
    void BuildBehaviours();
    void ReleaseBehaviours();

    // The console that is offered every key first; null: none.
    void SetConsole(TDebugConsole* value) { console = value; }

    void PollDownloads() override;
    void UpdateSound() override;
    uint32_t GetEntityAt(const wxPoint& position) override;
    void Interact(uint32_t entity, int32_t kind) override;
    bool IsCharacterNear(uint32_t entity, const TQelObjRef& character) override;
    void UpdateCharacters(int32_t ms) override;
    void UpdateScene(int32_t ms) override;
    void UpdateCursor(int32_t) override;
    void RunClientCallbacks() override;
    void UpdateSpriteCache() override;
    bool UploadPreloadedPicture(int32_t msSinceFrameStart) override;
    bool ConsoleHandlesKey(const TKeyEvent& event) override;
    void NotifyBehavioursOfKey(const TKeyEvent& event) override;
    void NotifyBehavioursOfMouse(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) override;
    void RunGameKeyActions(const TKeyEvent& event) override;
    void LoadSavegame(int32_t slot) override;
    void ReloadingGame(bool otherGame) override;
    void GameReloaded(bool otherGame) override;
    void PlaceCharactersAtStart() override;
    void CompleteCharacterWalks() override;
    void JumpToScrollTarget() override;
    void StopSoundIfPlaying(const wxString& path) override;
    void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) override;
    void BeginProfilerSection(const TUtf8String&) override {}
    void EndProfilerSection() override {}

private:
    TQuelvarine& game;
    TPlayerCharacters& characters;
    TGameBehaviours* gameBehaviours = nullptr;
    TPlayerScenes* scenes = nullptr;
    TPlayerInteraction* interaction = nullptr;
    TPlayerInterfaces* interfaces = nullptr;
    TPlayerCursor* cursor = nullptr;
    TDebugConsole* console = nullptr;
    soundengine::TSoundInterface* sound;
    TGameClientSDK& clients;
    TPlayerSceneMusic music;
};
