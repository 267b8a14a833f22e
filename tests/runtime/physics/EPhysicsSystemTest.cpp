// The physics world's fixed steps, the write-back into object fields, and contacts as entity
// events, on real worlds stepped by Box2D.
#include "runtime/physics/EPhysicsSystem.h"

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EComponent.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/physics/PhysicsUnits.h"

namespace {

// An entity that counts the events it is sent; a contact may remove its body.
struct Listener : EComponent {
    // The handlers belong to the component kind, not to one listener, so the lambdas capture
    // nothing and find their listener through the component pointer they are given. Subscribe
    // comes last, once the row has its four handlers.
    Listener() {
        TEntityRegistry& registry = GetEntityRegistry();
        const int32_t row = ObjectKindNumber<Listener>();
        registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(),
                                      [](EComponent* r, const void*) { ++static_cast<Listener*>(r)->fixed; });
        registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), [](EComponent* r, const void* p) {
            // The payload arrives as an untyped pointer to the frame time; the value is copied
            // because the pointer is only used during the call.
            static_cast<Listener*>(r)->updates.push_back(*static_cast<const float*>(p));
        });
        registry.RegisterEventHandler(row, EventTypeNumber<ContactEvent>(), [](EComponent* r, const void*) {
            Listener* self = static_cast<Listener*>(r);
            ++self->contacts;
            // Contacts are reported from inside b2World::Step, while the world is locked and Box2D
            // forbids destroying bodies. Removing the component here therefore exercises the
            // deferred destruction that DestroyPendingBodies completes.
            if (self->removeOnContact) GetEntityRegistry().Remove<EPhysicsBody>(self->GetEntity());
        });
        registry.RegisterEventHandler(
            row, EventTypeNumber<ContactEndEvent>(),
            [](EComponent* r, const void*) { ++static_cast<Listener*>(r)->contactEnds; });
        Subscribe(row);
    }
    int fixed = 0, contacts = 0, contactEnds = 0;
    std::vector<float> updates;
    bool removeOnContact = false;
};

// Positions and half extents are in metres, so a half width of 0.5 makes a box one metre wide. The
// entity must be put into the definition before CreateBody, which copies the user data from it.
b2Body* MakeBox(b2World& world, b2BodyType type, float x, float y, float halfWidth, float halfHeight,
                uint32_t entity) {
    b2BodyDef definition;
    definition.type = type;
    definition.position.Set(x, y);
    SetBodyEntity(definition, entity);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&shape, 1.0f);
    return body;
}

// MakeBox only lets the body name its entity; this adds the other direction, the component through
// which the entity names its body. A contact reaches an entity only when both directions agree.
b2Body* Attach(b2Body* body, uint32_t entity) {
    GetEntityRegistry().Emplace<EPhysicsBody>(entity, MakePhysicsBodyComponent(body));
    return body;
}

// The frame times given to Update one after the other, the fixed steps expected in total, and the
// share of a 0.02 s step left over at the end.
struct StepCase {
    std::vector<float> frames;
    int steps;
    float fraction;
};

} // namespace

TEST(EPhysicsSystemTest, FramesRunWholeStepsAtMostFiveAndKeepTheRest) {
    // 0.015 s is three quarters of a step, so none runs. 0.3 s would be 15 steps, but five run and
    // the rest is dropped, leaving 0. Three frames of 0.007 s add up to 0.021, one step and 0.001
    // / 0.02 = 0.05. The last case runs one step, then two, and keeps 0.01 s, half a step.
    const StepCase cases[] = {
        {{0.015f}, 0, 0.75f},
        {{0.3f}, 5, 0.0f},
        {{0.007f, 0.007f, 0.007f}, 1, 0.05f},
        {{0.02f, 0.05f}, 3, 0.5f},
    };
    for (const StepCase& c : cases) {
        // A new system for each case, so that no remainder of the case before counts towards its
        // first step.
        EPhysicsSystem system(GetEntityRegistry());
        Listener listener;
        // Nothing lies in its way, so its speed depends on the number of steps alone: five steps
        // give 5 * 0.02 * 9.81 = 0.981. The speed is positive because y grows downwards.
        b2Body* falling = MakeBox(system.GetWorld(), b2_dynamicBody, 0, 0, 0.5f, 0.5f, kNoEntity);
        for (float frame : c.frames)
            system.Update(frame);
        EXPECT_EQ(listener.fixed, c.steps);
        EXPECT_NEAR(system.GetStepFraction(), c.fraction, 1e-3f);
        // Each step adds gravity times the step to the speed.
        EXPECT_NEAR(falling->GetLinearVelocity().y, float(c.steps) * 0.02f * 9.81f, 1e-4f);
        // The update event carries the frame time, not the simulated time.
        EXPECT_EQ(listener.updates, c.frames);
    }
}

// Box2D gives identical results for identical input, so the positions are compared exactly. That
// holds only while both worlds have the same gravity and settings, the same bodies made in the
// same order, and the same step length and iteration counts.
TEST(EPhysicsSystemTest, PositionsEqualThoseOfRawSteppingOfTheSameWorld) {
    EPhysicsSystem system(GetEntityRegistry());
    b2World raw(b2Vec2(0.0f, 9.81f));
    // With this off, Step keeps the applied forces, and ClearForces below drops them once per
    // frame, after that frame's steps.
    raw.SetAutoClearForces(false);
    raw.SetAllowSleeping(false);
    for (b2World* world : {&system.GetWorld(), &raw}) {
        MakeBox(*world, b2_staticBody, 0, 5, 10, 0.5f, kNoEntity);
        // Each box starts one metre above the previous one and 0.3 to its right. Being 0.5 wide,
        // they overlap sideways, land on each other and tip, so the comparison covers contacts and
        // rotation as well as free fall.
        for (int i = 0; i < 5; ++i)
            MakeBox(*world, b2_dynamicBody, float(i) * 0.3f, float(-i), 0.25f, 0.25f, kNoEntity);
    }
    int steps = 0;
    for (int frame = 0; frame < 120; ++frame) {
        system.Update(0.016f);
        // The number of whole steps in the time passed so far, five frames of 0.016 s making
        // exactly four. The small addend keeps float rounding from turning such an exact multiple
        // into one step less.
        const int due = int(std::floor((float(frame + 1) * 0.016f + 1e-5f) / 0.02f));
        for (; steps < due; ++steps)
            raw.Step(0.02f, 8, 3);
        raw.ClearForces();
    }
    // Both lists run from the newest body to the oldest, so equal places hold matching bodies. The
    // loop goes on while either list has a body, which makes the assertion catch lists of
    // different length before a null pointer is used.
    for (b2Body *a = system.GetWorld().GetBodyList(), *b = raw.GetBodyList(); a || b;
         a = a->GetNext(), b = b->GetNext()) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->GetPosition().x, b->GetPosition().x);
        EXPECT_EQ(a->GetPosition().y, b->GetPosition().y);
        EXPECT_EQ(a->GetAngle(), b->GetAngle());
    }
}

TEST(EPhysicsSystemTest, WriteBackTruncatesToPixelsAndSkipsStaticBodies) {
    TQuelvarineGame game;
    EPhysicsSystem system(GetEntityRegistry());
    struct Case {
        b2BodyType type;
        float x;
        int32_t written;
    };
    // -0.011 m is -0.55 pixels and becomes 0, where rounding down would give -1. One metre is 50
    // pixels. The static body leaves the 7 that was stored beforehand.
    const Case cases[] = {
        {b2_dynamicBody, -0.011f, 0}, {b2_kinematicBody, 1.0f, 50}, {b2_staticBody, 1.0f, 7}};
    for (const Case& c : cases) {
        Listener owner;
        TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        // A value that no case writes, so an untouched field can be told from a written one.
        object.SetPoint(XmlId::ObjectOffset, wxPoint(7, 7), 0);
        // The write-back finds the object to change through this component of the body's entity.
        GetEntityRegistry().Emplace<TQuelvarineObject*>(owner.GetEntity(), object.Get());
        b2Body* body = Attach(MakeBox(system.GetWorld(), c.type, c.x, 0.5f, 0.5f, 0.5f, owner.GetEntity()),
                              owner.GetEntity());
        // No step: the fraction is 0 and the body is written where it was made, not from the origin.
        system.Update(0.0f);
        EXPECT_EQ(object.GetPoint(XmlId::ObjectOffset).x, c.written);
        EXPECT_EQ(object.GetPoint(XmlId::ObjectOffset).y, c.type == b2_staticBody ? 7 : 25);
        GetEntityRegistry().Remove<EPhysicsBody>(owner.GetEntity());
        system.GetWorld().DestroyBody(body);
    }
}

TEST(EPhysicsSystemTest, MetresBecomePixelsTowardZeroWithinRange) {
    EXPECT_EQ(MetresToPixels(-0.011f), 0);
    EXPECT_EQ(MetresToPixels(1.0f), 50);
    EXPECT_EQ(MetresToPixels(-1.0f), -50);
    // In C++ the conversion of a float beyond the integer's range, or of a NaN, is undefined, so
    // these values need handling before the cast: large ones stop at the limits and NaN becomes 0.
    EXPECT_EQ(MetresToPixels(1e30f), INT32_MAX);
    EXPECT_EQ(MetresToPixels(-1e30f), INT32_MIN);
    EXPECT_EQ(MetresToPixels(std::nanf("")), 0);
}

// These tests use the shared physics system, not one of their own, so a body left behind would
// still be in the world when the next test runs.
class PhysicsContactTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterComponentHooks(GetEntityRegistry()); }
    void TearDown() override {
        for (Listener* listener : {&a, &b})
            GetEntityRegistry().Remove<EPhysicsBody>(listener->GetEntity());
        // Bodies in this list have no EPhysicsBody component to release them, so they are
        // destroyed by hand.
        for (b2Body* body : foreign)
            world.DestroyBody(body);
    }
    // A falling box over a floor; steps until the frame count is spent.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // A frame of exactly one step. The queue is emptied after Update has returned, when
            // the world is no longer locked.
            system.Update(0.02f);
            DestroyPendingBodies();
        }
    }

    EPhysicsSystem& system = GetPhysicsSystem();
    // Taken from system, which must therefore be declared first.
    b2World& world = system.GetWorld();
    Listener a, b;
    std::vector<b2Body*> foreign;
};

TEST_F(PhysicsContactTest, BeginAndEndReachBothEntitiesOnce) {
    b2Body* box = Attach(MakeBox(world, b2_dynamicBody, 0, 0, 0.5f, 0.5f, a.GetEntity()), a.GetEntity());
    // The floor's top is at 1.2 - 0.5 = 0.7 and the box's underside at 0.5. The gap of 0.2 m takes
    // about ten steps to fall, so 30 frames leave the box resting on the floor.
    Attach(MakeBox(world, b2_staticBody, 0, 1.2f, 5, 0.5f, b.GetEntity()), b.GetEntity());
    Run(30);
    EXPECT_EQ(a.contacts, 1);
    EXPECT_EQ(b.contacts, 1);
    EXPECT_EQ(a.contactEnds, 0);
    // Moving a body does not itself end the contact; the next step finds that the two no longer
    // overlap. From 20 m up the box cannot be back within two frames.
    box->SetTransform(b2Vec2(0, -20), 0);
    Run(2);
    EXPECT_EQ(a.contactEnds, 1);
    EXPECT_EQ(b.contactEnds, 1);
}

TEST_F(PhysicsContactTest, ABodyRemovedInItsContactIsDestroyedOnceAfterTheStep) {
    Attach(MakeBox(world, b2_dynamicBody, 0, 0, 0.5f, 0.5f, a.GetEntity()), a.GetEntity());
    Attach(MakeBox(world, b2_staticBody, 0, 1.2f, 5, 0.5f, b.GetEntity()), b.GetEntity());
    a.removeOnContact = true;
    const int32 before = world.GetBodyCount();
    // Calls Update directly because Run would empty the queue after each frame, and the state
    // between removal and destruction could not be seen.
    for (int i = 0; i < 30 && a.contacts == 0; ++i)
        system.Update(0.02f);
    ASSERT_EQ(a.contacts, 1);
    // Removed inside the step: still in the world until the queue is run.
    EXPECT_EQ(GetPendingBodyCount(), 1u);
    EXPECT_EQ(world.GetBodyCount(), before);
    // Box2D ends the touching contacts of a body it destroys, so the event that b counts comes out
    // of this call.
    DestroyPendingBodies();
    EXPECT_EQ(world.GetBodyCount(), before - 1);
    EXPECT_EQ(GetPendingBodyCount(), 0u);
    // The floor hears that the contact ended; the entity whose body went does not.
    EXPECT_EQ(b.contactEnds, 1);
    EXPECT_EQ(a.contactEnds, 0);
}

TEST_F(PhysicsContactTest, ABodyNamingAnEntityWithAnotherBodyTellsItNothing) {
    // As a body whose entity went during a step, and whose number a new entity took.
    Attach(MakeBox(world, b2_dynamicBody, 0, -30, 0.5f, 0.5f, a.GetEntity()), a.GetEntity());
    // This box names entity a, but a's component holds the box at -30, which falls less than 2 m
    // in 30 frames and never nears the floor. A contact counted by a could thus only come from
    // this box.
    foreign.push_back(MakeBox(world, b2_dynamicBody, 0, 0, 0.5f, 0.5f, a.GetEntity()));
    Attach(MakeBox(world, b2_staticBody, 0, 1.2f, 5, 0.5f, b.GetEntity()), b.GetEntity());
    Run(30);
    EXPECT_EQ(b.contacts, 1);
    EXPECT_EQ(a.contacts, 0);
}

TEST_F(PhysicsContactTest, AScriptMadeBodyNamesNoEntity) {
    Attach(MakeBox(world, b2_staticBody, 0, 1.2f, 5, 0.5f, b.GetEntity()), b.GetEntity());
    b2BodyDef definition; // as a script makes it: user data 0
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&shape, 1.0f);
    foreign.push_back(body);
    // The zero that a plain definition leaves in the user data must read as no entity, not as
    // entity number 0.
    EXPECT_EQ(GetBodyEntity(body), kNoEntity);
    EXPECT_EQ(GetPhysicsBodyComponent(body), nullptr);
    Run(30);
    EXPECT_EQ(b.contacts, 1);
    EXPECT_EQ(a.contacts, 0);
}
