// What running actions need of the game control, the running animations and texts, the sound
// system and the profiler. The game control installs its implementation at start-up; without
// one these calls are skipped.
#pragma once

#include "data/model/TQelObjRef.h"
#include "files/TUtf8String.h"
#include "platform/wxString.h"

class TActionServices {
public:
    virtual TQelObjRef GetGameObject() = 0;
    virtual TQelObjRef GetCurrentCharacterObject() = 0;
    virtual TQelObjRef GetCurrentSceneObject() = 0;
    // Every walking character at its destination at once.
    virtual void CompleteCharacterWalks() = 0;
    virtual void JumpToScrollTarget() = 0;
    virtual void ResetInteraction() = 0;
    virtual void ChangeCharacter(const TQelObjRef& character, const TQelObjRef& scene) = 0;
    // The scene control's pending scene index becomes -1.
    virtual void ClearPendingScene() = 0;
    // The game ends after the current frame.
    virtual void RequestQuit() = 0;

    // Undoing what skipped parts left visible or audible.
    virtual void HideAnimation(const TQelObjRef& animation) = 0;
    virtual void RemoveText(const TQelObjRef& text) = 0;
    virtual void StopSoundIfPlaying(const wxString& path) = 0;

    virtual void BeginProfilerSection(const TUtf8String& name) = 0;
    virtual void EndProfilerSection() = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TActionServices* services);
    static TActionServices* Get();

protected:
    ~TActionServices() = default;
};
