// What runtime characters need of the game control, the script hooks and the sound system.
// The game control installs its implementation at start-up; without one, hooks choose
// nothing, the game counts as idle, and destination commands and sounds are skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TCharacterServices {
public:
    // The "getCharacterAnimationIndex" hook's index, -1 without a hook, on failure or when
    // the hook leaves the choice to the engine.
    virtual int32_t CallAnimationIndexHook(const TQelObjRef& character, int32_t kind, int32_t direction) = 0;
    virtual bool IsCharacterTalking(const TQelObjRef& character) = 0;
    // The game control's idle test for random animations.
    virtual bool IsIdle() = 0;
    // Runs the stored destination command on the reached object or character entity.
    virtual void RunDestinationCommand(const TQelObjRef& target, uint32_t entity) = 0;
    virtual void CharacterMoved(const TQelObjRef& character) = 0;
    virtual void StartAction(const TQelObjRef& action) = 0;
    // The logical screen width and the current scene's scroll, for the walking sound's balance.
    virtual int32_t GetScreenWidth() = 0;
    virtual int32_t GetScrollX() = 0;
    // Walking sounds: the gain in decibels (0 at size 100), balance -100..100.
    virtual void PlayWalkingSound(const wxString& path, int32_t volume, int32_t balance) = 0;
    virtual void UpdateWalkingSound(const wxString& path, int32_t volume, int32_t balance) = 0;
    virtual void StopWalkingSound(const wxString& path) = 0;
    // Shows a text object as the character's speech with the game's text alignment.
    virtual void ShowCharacterText(const TQelObjRef& character, const TQelObjRef& text, int32_t alignment) = 0;
    // The action areas of the character's scene that apply to it and contain the position.
    virtual std::vector<TQelObjRef> GetActionAreasAt(const TQelObjRef& character, const wxPoint& position) = 0;
    // The game control's action-area event (kind 0 left, 1 entered).
    virtual void RaiseActionAreaEvent(int32_t kind, const TQelObjRef& area, const TQelObjRef& character) = 0;
    // A character's scene link changed: the scene control changes the scene with the current
    // character, the current scene moves any other character.
    virtual void MoveCharacterToScene(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& position,
                                      int32_t direction) = 0;
    // A scene change is under way towards the scene.
    virtual bool IsChangingToScene(const TQelObjRef& scene) = 0;
    // Milliseconds played of a speech sound.
    virtual int32_t GetSoundPosition(int32_t soundId) = 0;
    // The current character's interfaces changed: the game control shows the new ones, then
    // lays out its interfaces and command state again. Without a game control nothing happens.
    virtual void RefreshInterfaces() {}
    virtual void RefreshCommandState() {}

    // Null uninstalls; the caller keeps ownership.
    static void Install(TCharacterServices* services);
    static TCharacterServices* Get();

protected:
    ~TCharacterServices() = default;
};
