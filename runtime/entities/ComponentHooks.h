// The destroy hooks of components that own or name something outside the registry, and the
// seams through which the physics world and the running texts take part.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/entities/TEntityRegistry.h"

// The physics world as the hooks need it; the physics runtime installs it.
class TPhysicsWorldAccess {
public:
    // True inside the world's step, when bodies must not be destroyed.
    virtual bool IsLocked() const = 0;
    virtual void DestroyBody(b2Body* body) = 0;

protected:
    ~TPhysicsWorldAccess() = default;
};

// The owner entity of a running text, as the text runtime keeps it.
struct TTextOwnerAccess {
    TEntityRef (*getOwner)(TGText* text) = nullptr;
    void (*clearOwner)(TGText* text) = nullptr;
};

void InstallPhysicsWorld(TPhysicsWorldAccess* world);
void InstallTextOwnerAccess(const TTextOwnerAccess& access);

// Installs the destroy hooks on the registry; called once by the game control.
void RegisterComponentHooks(TEntityRegistry& registry);
// Destroys the bodies whose removal came during a step; called after the world's step.
void DestroyPendingBodies();
size_t GetPendingBodyCount();
