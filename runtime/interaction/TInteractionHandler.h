// TInteractionHandler: decides what an interaction does — scroll, select a command, start the
// first fitting action of the target (after a walk when it is not immediate), or fall back to
// walking, commenting, giving, picking up and the standard command — and keeps the entity under
// the pointer and the saved one, from which it composes the action text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"
#include "runtime/interaction/TInteraction.h"
#include "runtime/interaction/TInteractionWorld.h"
#include "runtime/scenes/ScenePicking.h"

// ButtonActions, CharacterActions or ObjectActions of the object by link order; empty otherwise.
std::vector<TQelObjRef> CollectEntityActions(const TQelObjRef& object);

class TInteractionHandler {
public:
    explicit TInteractionHandler(TInteractionWorld& world) : world(world) {}

    void Interact(int32_t entity, const TInteraction& interaction);
    void RunMatchingActions(int32_t entity, const std::vector<TQelObjRef>& actions,
                            const std::vector<int32_t>& types, const TInteraction& interaction,
                            TInteractionResult& result, bool handled, bool trial);
    void BuildExecutionTypes(int32_t entity, const TInteraction& interaction, std::vector<int32_t>& types,
                             TInteractionResult& result, bool atTarget);
    void TurnCharacterToTarget(const TQelObjRef& target, const TQelObjRef& character);

    wxString GetActionText();
    void InteractWithCurrent(int32_t kind);
    void ExecuteSavedObject();
    TQelObjRef GetCurrentObject();
    // Objects are picked by their interaction areas.
    TPickFilter GetPickFilter();
    bool IsCurrentInteractive();
    bool IsCurrentEmpty();
    bool IsCurrentWalkTarget();
    // A click of the player (kinds 1-4, 7-9) at the scene point: nothing during a cutscene or
    // while a dialog waits for its choice; a left click with the standard command, no item
    // picked and nothing (IsCurrentEmpty) or a walkable object (IsCurrentWalkTarget) under the
    // pointer, outside menu scenes, makes the scene point the current character's destination
    // (the walk snaps and searches its path); otherwise the interaction with the current entity.
    void Click(int32_t kind, const wxPoint& scenePoint);
    // The current character when it is on the current scene, else empty.
    TQelObjRef GetCharacterInCurrentScene();

    int32_t currentEntity = -1;
    int32_t savedEntity = -1;
    wxString actionTextHook; // script function of the "getActionText" hook; empty: none

private:
    TQelObjRef Game() const;
    bool IsMenu();
    // Turns the character when it stands at the target and an action would run there; true
    // when the character is busy turning and the interaction waits for it.
    bool TurnFirst(int32_t entity, const TQelObjRef& target, const std::vector<TQelObjRef>& actions,
                   const std::vector<int32_t>& types, const TInteraction& interaction);
    void FallBack(const TQelObjRef& target, bool asItem, const TQelObjRef& remembered,
                  const TInteraction& interaction, TInteractionResult& result);

    TInteractionWorld& world;
};
