// TGameSystems: the per-frame work and queries of the subsystems that the game control drives
// but does not own yet (characters, scenes, sound, rendering caches, game-client
// services, the debug console). Their issues implement it; each call is one step of
// the frame, and without an implementation the steps are skipped.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TUtf8String.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct TKeyEvent;

class TGameSystems {
public:
    virtual void PollDownloads() = 0;
    virtual void UpdateSound() = 0;
    // The entity under the pointer (game coordinates); kNoEntity when none.
    virtual uint32_t GetEntityAt(const wxPoint& position) = 0;
    // The interaction handler's reaction to an interaction kind on an entity (the mouse
    // entering and leaving come from the main loop).
    virtual void Interact(uint32_t entity, int32_t kind) = 0;
    // A runtime character entity: whether the character stands near it (action distance).
    virtual bool IsCharacterNear(uint32_t entity, const TQelObjRef& character) = 0;
    virtual void UpdateCharacters(int32_t ms) = 0;
    virtual void UpdateScene(int32_t ms) = 0;
    virtual void UpdateCursor(int32_t ms) = 0;
    virtual void RunClientCallbacks() = 0;
    virtual void UpdateSpriteCache() = 0;
    // Turns one preloaded picture into a texture (the load queue's UploadNext); false when
    // none waits. The time is for the profiler's section name.
    virtual bool UploadPreloadedPicture(int32_t msSinceFrameStart) = 0;

    // Key routing: the debug console first (true consumes), then the Orvex behaviours are told.
    virtual bool ConsoleHandlesKey(const TKeyEvent& event) = 0;
    virtual void NotifyBehavioursOfKey(const TKeyEvent& event) = 0;
    // A mouse event (EventType and button) to the behaviours of the runtime object behind the
    // entity, before the scripts' mouse handlers hear it.
    virtual void NotifyBehavioursOfMouse(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) = 0;
    // The game's own key actions (skip, menu, inventory ...), when nothing consumed the key.
    virtual void RunGameKeyActions(const TKeyEvent& event) = 0;

    // A savegame load queued by RequestLoadSavegame, run at a frame start while the game
    // control has no savegame store.
    virtual void LoadSavegame(int32_t slot) = 0;
    // Around reading the game file again (ResetGame, ReplaceGame): what was made from the old
    // project goes before it is replaced, and is made anew from the new one afterwards.
    // otherGame: another game file replaces the game (ReplaceGame), so its scripts go too and
    // the start-up scripts of the game then loaded run (also when the load failed).
    virtual void ReloadingGame(bool otherGame) = 0;
    virtual void GameReloaded(bool otherGame) = 0;
    // A new game, not a savegame: the characters with no scene yet go to their start places.
    virtual void PlaceCharactersAtStart() = 0;

    // What running actions ask of characters, scrolling, interaction, sound and the profiler.
    virtual void CompleteCharacterWalks() = 0;
    virtual void JumpToScrollTarget() = 0;
    virtual void StopSoundIfPlaying(const wxString& path) = 0;
    // A sound of an animation frame: its gain in decibels (0 full), balance -100..100.
    virtual void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) = 0;
    virtual void BeginProfilerSection(const TUtf8String& name) = 0;
    virtual void EndProfilerSection() = 0;

protected:
    ~TGameSystems() = default;
};

// The frame clock, in milliseconds; tests drive it by hand.
class TFrameClock {
public:
    virtual uint32_t GetTicks() = 0;

protected:
    ~TFrameClock() = default;
};
