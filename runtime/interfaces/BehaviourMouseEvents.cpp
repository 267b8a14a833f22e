/*
 * Looks up the runtime object stored as a raw pointer component under an entity and hands its
 * behaviour list one mouse event record. The three typed senders differ just in the owner type
 * they look for, and the combined sender calls them in turn.
 */
#include "runtime/interfaces/BehaviourMouseEvents.h"

#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TButton.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/BehaviourInputRecords.h"
#include "runtime/objects/TObject.h"

namespace {

template <class Owner> void SendTo(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Has comes before Get because the entity may carry no component of this owner type, which is
    // what lets the combined sender try the types one after another.
    if (entity == kNoEntity || !registry.Has<Owner*>(entity)) return;
    const Owner* owner = registry.Get<Owner*>(entity);
    if (!owner || owner->GetBehaviours().empty()) return;
    // The record lives on the stack, so it is valid just while TellBehaviours runs.
    const TBehaviourMouseEvent event{type, position, button};
    TellBehaviours(owner->GetBehaviours(), BehaviourEvent::Mouse, 0.0f, &event);
}

} // namespace

void SendButtonMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) {
    SendTo<TButton>(entity, type, position, button);
}

void SendCharacterMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) {
    SendTo<TGCharacter>(entity, type, position, button);
}

void SendObjectMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) {
    SendTo<TObject>(entity, type, position, button);
}

void SendBehaviourMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button) {
    SendButtonMouseEvent(entity, type, position, button);
    SendCharacterMouseEvent(entity, type, position, button);
    SendObjectMouseEvent(entity, type, position, button);
}
