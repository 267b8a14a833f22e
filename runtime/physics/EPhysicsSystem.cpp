// EPhysicsSystem: the fixed-step loop, interpolation and write-back, contact events.
#include "runtime/physics/EPhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/physics/PhysicsUnits.h"

namespace {

bool writeBackActive = false;
// The world of the process-wide system while it exists.
b2World* runningWorld = nullptr;

} // namespace

EPhysicsSystem::EPhysicsSystem(TEntityRegistry& registry)
    : registry(&registry), world(std::make_unique<b2World>(b2Vec2(0.0f, 9.81f))) {
    world->SetAutoClearForces(false);
    world->SetContactListener(this);
    world->SetAllowSleeping(false);
}

EPhysicsSystem::~EPhysicsSystem() = default;

void EPhysicsSystem::Update(float seconds) {
    registry->BroadcastEvent(EventTypeNumber<UpdateEvent>(), &seconds);
    accumulator += seconds;
    const float steps = std::floor(accumulator / kStep);
    // Every step is taken off the accumulator, also those beyond the limit: they are dropped.
    if (steps >= 1.0f) accumulator = std::max(0.0f, accumulator - steps * kStep);
    if (!(accumulator >= 0.0f)) accumulator = 0.0f;
    stepFraction = std::min(accumulator / kStep, 1.0f);
    const int count = steps >= float(kMaxSteps) ? kMaxSteps : int(std::max(steps, 0.0f));
    for (int i = 0; i < count; ++i) {
        SavePreviousTransforms();
        registry->BroadcastEvent(EventTypeNumber<FixedUpdateEvent>(), nullptr);
        world->Step(kStep, 8, 3);
    }
    // Forces applied during a frame act on each of its steps and are gone afterwards.
    world->ClearForces();
    InterpolateAndWriteBack();
}

EPhysicsBody* EPhysicsSystem::BodyComponent(b2Body* body) {
    const uint32_t entity = GetBodyEntity(body);
    if (entity == kNoEntity || !registry->Has<EPhysicsBody>(entity)) return nullptr;
    EPhysicsBody& component = registry->Get<EPhysicsBody>(entity);
    // A reused entity number may name a newer entity with another body.
    return component.body == body ? &component : nullptr;
}

void EPhysicsSystem::SavePreviousTransforms() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) continue;
        EPhysicsBody* state = BodyComponent(body);
        if (!state) continue;
        state->x = state->previousX = body->GetPosition().x;
        state->y = state->previousY = body->GetPosition().y;
        state->angle = state->previousAngle = body->GetAngle();
    }
}

void EPhysicsSystem::InterpolateAndWriteBack() {
    const float f = stepFraction;
    writeBackActive = true;
    // Listeners run below; bodies they remove are destroyed after the update (IsLocked).
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) continue;
        EPhysicsBody* state = BodyComponent(body);
        if (!state) continue;
        state->x = f * body->GetPosition().x + (1.0f - f) * state->previousX;
        state->y = f * body->GetPosition().y + (1.0f - f) * state->previousY;
        state->angle = (1.0f - f) * state->previousAngle + f * body->GetAngle();
        const uint32_t entity = GetBodyEntity(body);
        if (!registry->Has<TQuelvarineObject*>(entity)) continue;
        const TQelObjRef object(registry->Get<TQuelvarineObject*>(entity));
        const float angle = state->angle;
        object.SetPoint(XmlId::ObjectOffset, wxPoint(MetresToPixels(state->x), MetresToPixels(state->y)),
                        TQuelvarineObject::kNotifyIfDifferent);
        object.SetFloat(XmlId::ObjectRotation, angle, TQuelvarineObject::kNotifyIfDifferent);
    }
    writeBackActive = false;
}

void EPhysicsSystem::SendContact(b2Contact* contact, int32_t event) {
    for (b2Body* body : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
        const uint32_t entity = GetBodyEntity(body);
        if (entity == kNoEntity) continue;
        // A body whose entity went during the step names a number that may already be another
        // entity's, with a body of its own: that one is not told.
        if (registry->Has<EPhysicsBody>(entity) && registry->Get<EPhysicsBody>(entity).body != body) continue;
        registry->SendEvent(entity, event, contact);
    }
}

void EPhysicsSystem::BeginContact(b2Contact* contact) {
    SendContact(contact, EventTypeNumber<ContactEvent>());
}

void EPhysicsSystem::EndContact(b2Contact* contact) {
    SendContact(contact, EventTypeNumber<ContactEndEvent>());
}

bool EPhysicsSystem::IsLocked() const {
    return world->IsLocked() || writeBackActive;
}

void EPhysicsSystem::DestroyBody(b2Body* body) {
    // Box2D ends the body's contacts as it goes; its entity is gone or going, and its number
    // may already name another one, so only the other side hears of it.
    body->GetUserData().pointer = 0;
    world->DestroyBody(body);
}

EPhysicsSystem& GetPhysicsSystem() {
    struct Installed {
        EPhysicsSystem system{GetEntityRegistry()};
        Installed() {
            InstallPhysicsWorld(&system);
            runningWorld = &system.GetWorld();
        }
        // Entities destroyed after the world is gone leave their bodies alone.
        ~Installed() {
            InstallPhysicsWorld(nullptr);
            runningWorld = nullptr;
        }
    };
    static Installed installed;
    return installed.system;
}

b2World* GetPhysicsWorld() {
    return &GetPhysicsSystem().GetWorld();
}

b2World* FindPhysicsWorld() {
    return runningWorld;
}

EPhysicsBody* GetPhysicsBodyComponent(b2Body* body) {
    const uint32_t entity = GetBodyEntity(body);
    TEntityRegistry& registry = GetEntityRegistry();
    if (entity == kNoEntity || !registry.Has<EPhysicsBody>(entity)) return nullptr;
    return &registry.Get<EPhysicsBody>(entity);
}

bool IsPhysicsWriteBackActive() {
    return writeBackActive;
}

EPhysicsBody MakePhysicsBodyComponent(b2Body* body) {
    EPhysicsBody state;
    state.body = body;
    state.x = state.previousX = body->GetPosition().x;
    state.y = state.previousY = body->GetPosition().y;
    state.angle = state.previousAngle = body->GetAngle();
    return state;
}
