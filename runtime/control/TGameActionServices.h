// TGameActionServices: the game control's answers to running actions, installed while the
// game control lives.
#pragma once

#include "runtime/actions/TActionServices.h"

// A forward declaration is enough, as the class holds just a reference; the source file includes
// the full type.
class TGameControl;

// Lives no longer than the control it refers to, since the answers are read from that control at
// the time of the call and nothing is cached here.
class TGameActionServices final : public TActionServices {
public:
    explicit TGameActionServices(TGameControl& control);
    ~TGameActionServices();
    // What is installed is the address of this very object, so a copy would not be the one that
    // actions reach.
    TGameActionServices(const TGameActionServices&) = delete;
    TGameActionServices& operator=(const TGameActionServices&) = delete;

    TQelObjRef GetGameObject() override;
    TQelObjRef GetCurrentCharacterObject() override;
    TQelObjRef GetCurrentSceneObject() override;
    void CompleteCharacterWalks() override;
    void JumpToScrollTarget() override;
    void ResetInteraction() override;
    void ChangeCharacter(const TQelObjRef& character, const TQelObjRef& scene) override;
    void ClearPendingScene() override;
    void RequestQuit() override;
    void HideAnimation(const TQelObjRef& animation) override;
    void RemoveText(const TQelObjRef& text) override;
    void StopSoundIfPlaying(const wxString& path) override;
    void BeginProfilerSection(const TUtf8String& name) override;
    void EndProfilerSection() override;

private:
    // Not owned.
    TGameControl& control;
};
