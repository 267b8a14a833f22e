/*
 * Adds to the script members of b2Body a property Object that leads from a body to its project
 * object. GetBodyObject goes from body to entity to data object to wrapper, and gives null where a
 * link is absent.
 */
#include "script/orvex/library/BodyObjectProperty.h"

#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/physics/PhysicsUnits.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

constexpr int32_t kBodyObjectType = 58;

const NativePropertyRecord BodyObjectProperties[] = {
    {"Object", 0, 1, NativeAddress(&GetBodyObject), nullptr, kBodyObjectType},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};

} // namespace

void* GetBodyObject(b2Body* body) {
    const uint32_t entity = GetBodyEntity(LiveBody(body));
    TQuelvarineObject* object = entity == kNoEntity ? nullptr : GetEntityDataObject(entity);
    // Entities can also stand for data of other tables. Those give null, because the wrapper is
    // made only for entries of the table Objects.
    if (!object || object->GetId().table != TableId::Objects) return nullptr;
    return CreateQelObj(TQelObjRef(object));
}

void AddBodyMembersWithObject(ClassDef& cls) {
    AddBodyMembers(cls);
    DeclareNativeRecords(cls, nullptr, BodyObjectProperties, nullptr);
}
