// EComponent: entity lifetime and event subscription.
#include "runtime/entities/EComponent.h"

#include "runtime/entities/TEntityRegistry.h"

EComponent::EComponent() : entity(GetEntityRegistry().Create()) {}

EComponent::~EComponent() {
    GetEntityRegistry().Destroy(entity);
}

void EComponent::Subscribe(int32_t row) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<EEvents>(entity)) registry.Emplace<EEvents>(entity);
    EEvents& list = registry.Get<EEvents>(entity);
    // Inserting at the front puts later subscriptions first: row 3 and then row 5 gives the order
    // 5, 3. The list stores a plain pointer to this object.
    list.insert(list.begin(), EventReceiver{row, this});
}
