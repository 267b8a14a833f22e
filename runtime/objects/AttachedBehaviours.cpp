/*
 * Keeps an owner's list of script behaviours and passes the steps of their life on to the script
 * services: waking, events, rendering and destruction. Behaviours join through AttachBehaviour,
 * whether made from the owner's components or handed over singly, and leave through
 * RemoveBehaviour or DestroyBehaviours. A script may change the list from inside a call, so the
 * event and render rounds walk a copy and check the real list before each call.
 */
#include "runtime/objects/AttachedBehaviours.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"

void CreateComponentBehaviours(std::vector<void*>& behaviours, const TQelObjRef& owner, int32_t componentField,
                               uint32_t entity) {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!scripts) return;
    std::vector<TQelObjRef> components;
    owner.GetLinks(componentField, 0, components);
    // Stable, so components of equal kind keep the order in which the owner lists them.
    std::stable_sort(components.begin(), components.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
        return a.GetInt(XmlId::ComponentType) < b.GetInt(XmlId::ComponentType);
    });
    for (const TQelObjRef& component : components) {
        if (component.GetInt(XmlId::ComponentType) != kBehaviourComponentType) continue;
        if (void* behaviour = CreateBehaviourFromComponent(owner, component, entity))
            AttachBehaviour(behaviours, behaviour, owner, entity);
    }
}

void TellBehaviours(const std::vector<void*>& behaviours, BehaviourEvent event, float seconds, const void* payload) {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!scripts) return;
    // A copy: a behaviour's script may change the list while it runs.
    for (void* behaviour : std::vector<void*>(behaviours))
        if (IsAttached(behaviours, behaviour)) scripts->CallBehaviourEvent(behaviour, event, seconds, payload);
}

void RenderBehaviours(const std::vector<void*>& behaviours) {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!scripts) return;
    for (void* behaviour : std::vector<void*>(behaviours))
        if (IsAttached(behaviours, behaviour)) scripts->RenderBehaviour(behaviour);
}

void DestroyBehaviours(std::vector<void*>& behaviours) {
    // The list is emptied before the first OnDestroy runs, so a script that reaches it then finds
    // nothing left to tell or to destroy twice.
    const std::vector<void*> taken = std::move(behaviours);
    behaviours.clear();
    if (TComponentScripts* scripts = TComponentScripts::Get())
        for (void* behaviour : taken) scripts->DestroyBehaviour(behaviour);
}

bool AttachBehaviour(std::vector<void*>& behaviours, void* behaviour, const TQelObjRef& owner, uint32_t entity) {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (!scripts) return false;
    // Woken before it joins the list, so a round of events started while it wakes does not reach
    // it.
    scripts->AwakeBehaviour(behaviour, owner);
    behaviours.push_back(behaviour);
    // False here means only that it has no Render of its own; it stays attached.
    if (!scripts->OverridesRender(behaviour)) return false;
    if (entity != kNoEntity) GetEntityRegistry().EmplaceOrReplace<RObjBehRender>(entity);
    return true;
}

bool RemoveBehaviour(std::vector<void*>& behaviours, void* behaviour) {
    const auto found = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (found == behaviours.end()) return false;
    // Off the list before OnDestroy: a round in progress then skips it, and a second removal from
    // its script returns false.
    behaviours.erase(found);
    if (TComponentScripts* scripts = TComponentScripts::Get()) scripts->DestroyBehaviour(behaviour);
    return true;
}

bool IsAttached(const std::vector<void*>& behaviours, const void* behaviour) {
    return std::find(behaviours.begin(), behaviours.end(), behaviour) != behaviours.end();
}
