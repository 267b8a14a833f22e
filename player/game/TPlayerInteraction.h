// TPlayerInteraction: the running game's object interaction: the interaction handler over the
// game's world, its action part installed, the entity under the pointer kept as the handler's
// current object, mouse kinds handed to it with the game's command, used item and character,
// and the destination command run where a walk ended.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/interaction/TGameInteractionWorld.h"
#include "runtime/interaction/TInteractionHandler.h"

class TGameControl;
class TGInterface;

class TPlayerInteraction {
public:
    explicit TPlayerInteraction(TGameControl& control);
    ~TPlayerInteraction();
    TPlayerInteraction(const TPlayerInteraction&) = delete;
    TPlayerInteraction& operator=(const TPlayerInteraction&) = delete;

    void SetInterfaces(const std::vector<TGInterface*>& list) { world.SetInterfaces(list); }
    // An interaction kind on an entity (-1 or kNoEntity: none). The mouse entering and leaving
    // also move the current object.
    void Interact(int32_t entity, int32_t kind);
    // A click of the player (interaction kind) on the entity under the pointer, at the
    // pointer's scene point: it may walk the current character there.
    void Click(int32_t kind);
    // The stored destination command, item and event on the entity a walk reached, when the
    // current character stands there; for an object the entity is looked up.
    void RunDestinationCommand(const TQelObjRef& target, int32_t entity);
    // Forgets the current and saved entity.
    void Reset();
    // The interaction of the game's command and item with the entity under the pointer, as a
    // left click makes it, without a walk.
    void ExecuteCurrent();
    wxString GetActionText();
    bool IsCurrentInteractive();
    TPickFilter GetPickFilter() { return handler.GetPickFilter(); }

private:
    // The game control keeps the entity under the pointer and the saved one; the handler reads them.
    void SyncEntities();

    TGameControl& control;
    TGameInteractionWorld world;
    TInteractionHandler handler;
};
