// EPhysicsSystem: the one Box2D world of the running game. It steps the world in fixed steps
// of 0.02 s (at most five per frame, the rest of a long frame dropped), interpolates the
// moving bodies between their last two states, writes them into the objects' offset and
// rotation fields, and turns contacts into entity events.
#pragma once

#include <memory>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "runtime/entities/ComponentHooks.h"

class TEntityRegistry;
struct EPhysicsBody;

class EPhysicsSystem : public b2ContactListener, public TPhysicsWorldAccess {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kMaxSteps = 5;

    explicit EPhysicsSystem(TEntityRegistry& registry);
    ~EPhysicsSystem() override;

    // Seconds of frame time; bodies removed meanwhile wait for DestroyPendingBodies.
    void Update(float seconds);
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Locked inside a step and while the fields are written back.
    bool IsLocked() const override;
    void DestroyBody(b2Body* body) override;

    b2World& GetWorld() { return *world; }
    float GetAccumulator() const { return accumulator; }
    float GetStepFraction() const { return stepFraction; }

private:
    void SavePreviousTransforms();
    void InterpolateAndWriteBack();
    void SendContact(b2Contact* contact, int32_t event);
    EPhysicsBody* BodyComponent(b2Body* body);

    TEntityRegistry* registry;
    std::unique_ptr<b2World> world;
    float accumulator = 0;
    float stepFraction = 0;
};

// The process-wide system on the global registry; made and installed as the hooks' world at
// its first use.
EPhysicsSystem& GetPhysicsSystem();
b2World* GetPhysicsWorld();
// The system's world once the system exists (it is not made here); null before.
b2World* FindPhysicsWorld();
// The EPhysicsBody of the body's entity, null when it has none.
EPhysicsBody* GetPhysicsBodyComponent(b2Body* body);
// True only while the system writes body positions into object fields.
bool IsPhysicsWriteBackActive();
// A new body's interpolation state from its own transform, so that its first frame does not
// start from the origin.
EPhysicsBody MakePhysicsBodyComponent(b2Body* body);
