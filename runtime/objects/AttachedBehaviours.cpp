#include "runtime/objects/AttachedBehaviours.h"

#include <algorithm>

#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/TComponentScripts.h"

bool AttachBehaviour(std::vector<void*>& behaviours, void* behaviour, const TQelObjRef& owner, uint32_t entity) {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!scripts) return false;
    scripts->AwakeBehaviour(behaviour, owner);
    behaviours.push_back(behaviour);
    if (!scripts->OverridesRender(behaviour)) return false;
    GetEntityRegistry().EmplaceOrReplace<RObjBehRender>(entity);
    return true;
}

bool RemoveBehaviour(std::vector<void*>& behaviours, void* behaviour) {
    const auto found = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (found == behaviours.end()) return false;
    behaviours.erase(found);
    if (TComponentScripts* scripts = TComponentScripts::Get()) scripts->DestroyBehaviour(behaviour);
    return true;
}

bool IsAttached(const std::vector<void*>& behaviours, const void* behaviour) {
    return std::find(behaviours.begin(), behaviours.end(), behaviour) != behaviours.end();
}
