// TPlayerSystems: the game control's frame steps and queries answered by the player's real
// subsystems: the shown scene (characters, picking), the sound system, the renderer's sprite
// cache and picture preloading, and the game-client services. Steps whose subsystem is not in
// this build (downloads, interaction, the console, the profiler, walks completed
// at once, scrolling) do nothing; a savegame load says so in the log.
#pragma once

#include "runtime/control/TGameSystems.h"

class TGameClientSDK;
class TPlayerScene;
namespace soundengine {
class TSoundInterface;
}

class TPlayerSystems final : public TGameSystems {
public:
    TPlayerSystems(TPlayerScene& scene, soundengine::TSoundInterface* sound, TGameClientSDK& clients);

    void PollDownloads() override {}
    void UpdateSound() override;
    uint32_t GetEntityAt(const wxPoint& position) override;
    void Interact(uint32_t, int32_t) override {}
    bool IsCharacterNear(uint32_t entity, const TQelObjRef& character) override;
    void UpdateCharacters(int32_t ms) override;
    void UpdateScene(int32_t ms) override;
    void UpdateCursor(int32_t) override {}
    void RunClientCallbacks() override;
    void UpdateSpriteCache() override;
    bool UploadPreloadedPicture(int32_t msSinceFrameStart) override;
    bool ConsoleHandlesKey(const TKeyEvent&) override { return false; }
    void NotifyBehavioursOfKey(const TKeyEvent&) override {}
    void RunGameKeyActions(const TKeyEvent&) override {}
    void LoadSavegame(int32_t slot) override;
    void CompleteCharacterWalks() override {}
    void JumpToScrollTarget() override {}
    void StopSoundIfPlaying(const wxString& path) override;
    void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) override;
    void BeginProfilerSection(const TUtf8String&) override {}
    void EndProfilerSection() override {}

private:
    TPlayerScene& scene;
    soundengine::TSoundInterface* sound;
    TGameClientSDK& clients;
};
