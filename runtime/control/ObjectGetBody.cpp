// ObjectGetBody: from a data object through its entity to its body.
#include "runtime/control/ObjectGetBody.h"

#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"

b2Body* ObjectGetBody(const TGameControl& control, const TQelObjRef& object) {
    const int32_t entity = control.FindEntityOfObject(object);
    TEntityRegistry& registry = GetEntityRegistry();
    if (entity < 0 || !registry.Has<EPhysicsBody>(uint32_t(entity))) return nullptr;
    return registry.Get<EPhysicsBody>(uint32_t(entity)).body;
}
