// Destroy hooks: interaction areas delete their polygons, physics bodies wait for the end of
// a world step, texts forget an owner entity that goes away.
#include "runtime/entities/ComponentHooks.h"

namespace {

TPhysicsWorldAccess* physicsWorld = nullptr;
TTextOwnerAccess textOwners;
std::vector<b2Body*> pendingBodies;

void OnPhysicsBodyDestroyed(TEntityRegistry& registry, uint32_t entity) {
    b2Body* body = registry.Get<EPhysicsBody>(entity).body;
    if (!body || !physicsWorld) return;
    if (physicsWorld->IsLocked())
        pendingBodies.push_back(body);
    else
        physicsWorld->DestroyBody(body);
}

void OnTextDestroyed(TEntityRegistry& registry, uint32_t entity) {
    TGText* text = registry.Get<RText>(entity).text;
    if (!text || !textOwners.getOwner) return;
    // The text may name a newer entity that got this number: only this one is cleared.
    const TEntityRef owner = textOwners.getOwner(text);
    const TEntityRef self = registry.MakeRef(entity);
    if (owner.entity == self.entity && owner.generation == self.generation) textOwners.clearOwner(text);
}

void OnInteractionAreaDestroyed(TEntityRegistry& registry, uint32_t entity) {
    EInteractionArea& area = registry.Get<EInteractionArea>(entity);
    delete area.polygons;
    area.polygons = nullptr;
}

} // namespace

void InstallPhysicsWorld(TPhysicsWorldAccess* world) {
    physicsWorld = world;
}

void InstallTextOwnerAccess(const TTextOwnerAccess& access) {
    textOwners = access;
}

void RegisterComponentHooks(TEntityRegistry& registry) {
    registry.SetDestroyHook(ComponentTypeNumber<EPhysicsBody>(), OnPhysicsBodyDestroyed);
    registry.SetDestroyHook(ComponentTypeNumber<RText>(), OnTextDestroyed);
    registry.SetDestroyHook(ComponentTypeNumber<EInteractionArea>(), OnInteractionAreaDestroyed);
}

void DestroyPendingBodies() {
    const std::vector<b2Body*> bodies = std::move(pendingBodies);
    pendingBodies.clear();
    if (!physicsWorld) return;
    for (b2Body* body : bodies)
        physicsWorld->DestroyBody(body);
}

size_t GetPendingBodyCount() {
    return pendingBodies.size();
}
