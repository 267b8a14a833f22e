// AnimationEvents: sending through the entity registry.
#include "runtime/objects/AnimationEvents.h"

#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/TEntityRegistry.h"

// Carries a running animation's address to one entity's receivers, such as TItem, whose handlers
// cast it back, so payload and handlers must agree on TGAnimation.
void SendAnimationAdded(uint32_t entity, TGAnimation& animation) {
    GetEntityRegistry().SendEvent(entity, EventTypeNumber<AnimationAddedEvent>(), &animation);
}

void SendAnimationRemoved(uint32_t entity, TGAnimation& animation) {
    GetEntityRegistry().SendEvent(entity, EventTypeNumber<AnimationRemovedEvent>(), &animation);
}
