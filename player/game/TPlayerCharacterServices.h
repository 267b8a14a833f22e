// TPlayerCharacterServices: what running characters ask of the player: the game control's
// texts, idle state, actions, scenes and action areas, the animation-index script hook and
// the walking sound on the sound system, destination commands through the interaction, the
// interfaces laid out again. Installed for its lifetime.
#pragma once

#include "runtime/characters/TCharacterServices.h"

class TGameControl;
class TPlayerInteraction;
namespace soundengine {
class TSoundInterface;
}

class TPlayerCharacterServices final : public TCharacterServices {
public:
    // Without an interaction, destination commands are not run.
    TPlayerCharacterServices(TGameControl& control, soundengine::TSoundInterface* sound,
                             TPlayerInteraction* interaction = nullptr);
    ~TPlayerCharacterServices();
    TPlayerCharacterServices(const TPlayerCharacterServices&) = delete;
    TPlayerCharacterServices& operator=(const TPlayerCharacterServices&) = delete;

    int32_t CallAnimationIndexHook(const TQelObjRef& character, int32_t kind, int32_t direction) override;
    bool IsCharacterTalking(const TQelObjRef& character) override;
    bool IsIdle() override;
    void RunDestinationCommand(const TQelObjRef& target, uint32_t entity) override;
    // The scene follows the current character.
    void CharacterMoved(const TQelObjRef& character) override;
    void StartAction(const TQelObjRef& action) override;
    int32_t GetScreenWidth() override;
    int32_t GetScrollX() override;
    void PlayWalkingSound(const wxString& path, int32_t volume, int32_t balance) override;
    void UpdateWalkingSound(const wxString& path, int32_t volume, int32_t balance) override;
    void StopWalkingSound(const wxString& path) override;
    void ShowCharacterText(const TQelObjRef& character, const TQelObjRef& text, int32_t alignment) override;
    std::vector<TQelObjRef> GetActionAreasAt(const TQelObjRef& character, const wxPoint& position) override;
    void RaiseActionAreaEvent(int32_t kind, const TQelObjRef& area, const TQelObjRef& character) override;
    void MoveCharacterToScene(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& position,
                              int32_t direction) override;
    bool IsChangingToScene(const TQelObjRef& scene) override;
    int32_t GetSoundPosition(int32_t soundId) override;
    void RefreshInterfaces() override;
    void RefreshCommandState() override;

private:
    TGameControl& control;
    soundengine::TSoundInterface* sound;
    TPlayerInteraction* interaction;
};
