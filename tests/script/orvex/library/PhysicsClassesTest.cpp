// Scripts reach the entity physics' Box2D world: the world and its bodies by pointer, forces that
// wake a sleeping body only when asked, contacts mixing friction and restitution again, a contact
// filter written in script, boxes, the project object behind a body, and bodies destroyed before a
// script uses them; on machine code and interpreted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TTable.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/physics/EPhysicsSystem.h"
#include "runtime/physics/PhysicsUnits.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Works on one Box2D world from both sides: C++ places bodies with Box and steps the world,
// scripts reach the same world through b2World.Instance, and the outcome is read from the script's
// result or from the b2 objects themselves. The world belongs to the physics system and outlives a
// test, so bodies are destroyed and the plain contact filter is set both before and after each
// one. Gravity stays as a test leaves it, so tests whose numbers depend on it set it first.
// Scripts find bodies by their place in the world's list, which makes the order of the Box calls
// part of each test.
class PhysicsClasses : public DemoScriptTest {
protected:
    void SetUp() override {
        DemoScriptTest::SetUp();
        world_ = &GetPhysicsSystem().GetWorld();
        // The head of the list is read anew on each turn, because DestroyBody frees the body and
        // its next pointer with it.
        while (b2Body* body = world_->GetBodyList())
            world_->DestroyBody(body);
        world_->SetContactFilter(&defaultFilter_);
    }
    void TearDown() override {
        while (b2Body* body = world_->GetBodyList())
            world_->DestroyBody(body);
        world_->SetContactFilter(&defaultFilter_);
    }

    // A dynamic 1 x 1 box; the last body made is the first of the world's list.
    b2Body* Box(float x, float y, float friction = 0.2f, float restitution = 0.0f, uint32_t entity = kNoEntity) {
        b2BodyDef def;
        // A b2BodyDef is static by default, and a static body has no mass and ignores forces.
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        // Has to come before CreateBody, which copies the user data out of the definition.
        SetBodyEntity(def, entity);
        b2Body* body = world_->CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents, so 0.5 gives a side of 1, and with density 1 the body's
        // mass is 1.
        shape.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = friction;
        fixture.restitution = restitution;
        // CreateFixture clones the shape, so the local one may go out of scope.
        body->CreateFixture(&fixture);
        return body;
    }

    b2World* world_ = nullptr;
    // The base class's ShouldCollide compares group, category and mask bits, and with the default
    // filter data of Box's fixtures each pair may collide.
    b2ContactFilter defaultFilter_;
};

TEST_P(PhysicsClasses, TheWorldIsTheEntityPhysicsWorld) {
    Box(0, 0);
    Box(3, 0);
    // Two bodies give 20. Locked would add 1, but Box2D locks the world only while it steps.
    EXPECT_EQ(Run("b2World w = b2World.Instance; return w.BodyCount * 10 + (w.Locked ? 1 : 0);"), 20);
    EXPECT_EQ(Run("b2World w = b2World.Instance; w.AllowSleeping = true; bool on = w.AllowSleeping;"
                  "w.AllowSleeping = false; return on && !w.AllowSleeping ? 1 : 0;"),
              1);
    // Bodies come back as the addresses the world lists; the one after the last is null.
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; b2Body c = b.Next; return c.World.BodyCount * 10 + "
                  "(b.Type == b2BodyType.DynamicBody ? 1 : 0);"),
              21);
    // With two bodies, Next.Next is null and reading Awake from it stops the script, so Run gives
    // 0. A script that got to its end would return 1 or 2.
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; return b.Next.Next.Awake ? 1 : 2;"), 0);
}

// Pointer values compare with null and with each other by address, both ways.
TEST_P(PhysicsClasses, BodiesCompareWithNull) {
    // With two bodies, b is the box at x = 3, b.Next the one at 0, and none the null after it.
    // Reading Next of the last body is allowed; only reading a member of the null itself fails.
    Box(0, 0);
    Box(3, 0);
    const struct {
        const char* comparison;
        int64_t result;
    } cases[] = {
        {"b != null", 1}, {"b == null", 0}, {"none == null", 1}, {"none != null", 0},
        {"b == b2World.Instance.BodyList", 1}, {"b != b.Next", 1}, {"b == b.Next", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(std::string("b2Body b = b2World.Instance.BodyList; b2Body none = b.Next.Next; return ") +
                      c.comparison + " ? 1 : 0;"),
                  c.result)
            << c.comparison;
}

TEST_P(PhysicsClasses, ForcesWakeASleepingBodyOnlyWhenAsked) {
    b2Body* body = Box(1, 0);
    // Without gravity, any speed after the step comes from the script's force.
    world_->SetGravity(b2Vec2(0, 0));
    for (bool wake : {false, true}) {
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAwake(false);
        // The body's position (1, 0) is the force.
        const std::string flag = wake ? "true" : "false";
        // Box2D drops a force applied to a sleeping body unless the call wakes it, so the step
        // leaves the speed at 0. When woken, force 1 on mass 1 for 0.1 s gives a speed of 0.1.
        EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; b.ApplyForceToCenter(b.Position, " + flag +
                      "); return b.Awake ? 1 : 0;"),
                  wake ? 1 : 0);
        world_->Step(0.1f, 8, 3);
        if (wake) {
            EXPECT_GT(body->GetLinearVelocity().x, 0.0f);
        } else {
            EXPECT_EQ(body->GetLinearVelocity().x, 0.0f);
        }
        world_->ClearForces();
    }
    // Impulses act at once.
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(0, 0));
    // The woken turn also moved the body, by 0.1 * 0.1 to about x = 1.01. The script uses the
    // position as the impulse, so the expected speed is taken from it and not assumed to be 1.
    const float pushed = body->GetPosition().x;
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; b.ApplyLinearImpulseToCenter(b.Position, true);"
                  "return b.Mass == 1.0 ? 1 : 0;"),
              1);
    EXPECT_NEAR(body->GetLinearVelocity().x, pushed / body->GetMass(), 1e-5f);
}

TEST_P(PhysicsClasses, ContactsMixFrictionAndRestitutionAgain) {
    b2Body* a = Box(0, 0, 0.25f, 0.1f);
    // The boxes overlap by half their width, so one step is enough to create a touching contact.
    Box(0.5f, 0, 1.0f, 0.7f);
    world_->SetGravity(b2Vec2(0, 0));
    world_->Step(0.01f, 8, 3);
    b2Contact* contact = world_->GetContactList();
    ASSERT_NE(contact, nullptr);
    // Overwrites the mixed values so that the resets have something to undo. Box2D mixes friction
    // as the square root of the product, sqrt(0.25 * 1.0) = 0.5, and restitution as the larger
    // value, max(0.1, 0.7) = 0.7.
    contact->SetFriction(0.9f);
    contact->SetRestitution(0.0f);
    EXPECT_EQ(Run("b2Contact c = b2World.Instance.ContactList; c.ResetFriction(); c.ResetRestitution();"
                  "return c.IsTouching ? 1 : 0;"),
              1);
    EXPECT_FLOAT_EQ(contact->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(contact->GetRestitution(), 0.7f);
    // A fixture's restitution changed from script takes part after the next reset.
    EXPECT_EQ(Run("b2Contact c = b2World.Instance.ContactList; b2Fixture f = c.FixtureA; f.Restitution = 0.9;"
                  "c.ResetRestitution(); return c.FixtureB.Body.World.BodyCount;"),
              2);
    // A contact keeps its mixed restitution when a fixture changes, hence the reset in the script.
    // 0.9 is above both 0.1 and 0.7, so it wins whichever box is fixture A.
    EXPECT_FLOAT_EQ(contact->GetRestitution(), 0.9f);
    EXPECT_FLOAT_EQ(contact->GetFixtureA()->GetRestitution(), 0.9f);
    // Box2D chooses which fixture is A, so the first box is accepted on either side.
    EXPECT_TRUE(contact->GetFixtureA() == a->GetFixtureList() || contact->GetFixtureB() == a->GetFixtureList());
}

TEST_P(PhysicsClasses, AScriptContactFilterDecidesThroughTheAdapter) {
    // T.filter holds the script object from Install until Remove, and the static counter shows
    // that the world really asked it.
    CompiledUnit unit("class NoPairs : b2ContactFilter { bool ShouldCollide(b2Fixture a, b2Fixture b) {"
                      "  T.calls = T.calls + 1; return false; } }"
                      "class T { static NoPairs filter; static int calls;"
                      "  static int Install() { filter = new NoPairs(); b2World.Instance.SetContactFilter(filter); "
                      "return 1; }"
                      "  static int Calls() { return calls; }"
                      "  static int Remove() { b2World.Instance.SetContactFilter(null); filter = null; return 1; } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    ASSERT_EQ(unit.Run("T", "Install"), 1);
    Box(0, 0);
    Box(0.5f, 0);
    world_->Step(0.01f, 8, 3);
    EXPECT_EQ(world_->GetContactCount(), 0);
    // A lower bound, since how often a pair is put to the filter is up to the broad phase.
    EXPECT_GE(unit.Run("T", "Calls"), 1);
    ASSERT_EQ(unit.Run("T", "Remove"), 1);
    // A new pair is needed. The broad phase offers pairs only for proxies that are new or have
    // left their enlarged bounds, so the refused pair near x = 0 is not offered again and the
    // count is 1, not 2.
    Box(5, 0);
    Box(5.5f, 0);
    world_->Step(0.01f, 8, 3);
    EXPECT_EQ(world_->GetContactCount(), 1);
}

TEST_P(PhysicsClasses, ABodyNamesTheProjectObjectOfItsEntity) {
    TQuelvarineObject* object = nullptr;
    ASSERT_TRUE(DemoLibrary::Game().GetTable(TableId::Objects)->GetObjectAt(0, object));
    TQuelvarineObject* character = nullptr;
    ASSERT_TRUE(DemoLibrary::Game().GetTable(TableId::Characters)->GetObjectAt(0, character));
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t objectEntity = registry.Create();
    registry.Emplace<TQuelvarineObject*>(objectEntity, object);
    const uint32_t characterEntity = registry.Create();
    registry.Emplace<TQuelvarineObject*>(characterEntity, character);

    Box(0, 0, 0.2f, 0.0f, objectEntity);
    // The name is pasted into a string literal of the script, so it must hold no quote or
    // backslash.
    const std::string name = TQelObjRef(object).GetName().CStr();
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; Object o = b.Object; return o.Name == \"" + name +
                  "\" ? 1 : 0;"),
              1);
    EXPECT_EQ(Run("return b2World.Instance.BodyList.EntityID;"), static_cast<int64_t>(objectEntity));
    // The newest body heads the list, so each script sees the one just made. This entity also
    // carries a project object, but a character, and Object is null for it just as for the body
    // without an entity below.
    Box(2, 0, 0.2f, 0.0f, characterEntity);
    EXPECT_EQ(Run("return b2World.Instance.BodyList.Object == null ? 1 : 0;"), 1);
    Box(4, 0);
    EXPECT_EQ(Run("return b2World.Instance.BodyList.Object == null ? 1 : 0;"), 1);
    registry.Destroy(objectEntity);
    registry.Destroy(characterEntity);
}

TEST_P(PhysicsClasses, ADestroyedBodyFailsTheScriptCleanly) {
    Box(0, 0);
    CapturedLog log(0);
    // b still holds the address of the destroyed body. Reading Awake must end in the logged null
    // check and the result 0, not in a read of freed memory.
    EXPECT_EQ(Run("b2World w = b2World.Instance; b2Body b = w.BodyList; w.DestroyBody(b); return b.Awake ? 1 : 2;"),
              0);
    EXPECT_NE(log.Text().find("nullcheck"), std::string::npos) << log.Text();
    EXPECT_EQ(world_->GetBodyCount(), 0);
    // The list of an empty world is null, and so is what follows it.
    EXPECT_EQ(Run("b2Body none = b2World.Instance.BodyList; return none.Mass == 0.0 ? 1 : 2;"), 0);
}

TEST_P(PhysicsClasses, BoxesCombineAndContainTheirBounds) {
    Box(2, 3);
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; b2AABB box = b2AABB(b.Position, b.Position);"
                  "return box.IsValid() && box.GetPerimeter() == 0.0 ? 1 : 0;"),
              1);
    // Combining the origin with the point (2, 3) gives a box of 2 by 3 with perimeter 2 * (2 + 3)
    // = 10, worth 100. It contains the point, worth 1, while the point does not contain it, so the
    // sum is 101.
    EXPECT_EQ(Run("b2Body b = b2World.Instance.BodyList; b2AABB zero = b2AABB(); b2AABB box = b2AABB();"
                  "box.Combine(b2AABB(b.Position, b.Position)); box.Combine(zero);"
                  "b2AABB edge = b2AABB(b.Position, b.Position);"
                  "return (box.Contains(edge) ? 1 : 0) + (edge.Contains(box) ? 10 : 0) + "
                  "(box.GetPerimeter() == 10.0 ? 100 : 0);"),
              101);
}

// Queries and ray casts report fixtures to script callbacks through the adapters.
TEST_P(PhysicsClasses, QueriesAndRayCastsReportToScriptCallbacks) {
    Box(0, 0);
    Box(3, 0);
    b2Body* far = Box(10, 0);
    // Each callback's result steers the search: true goes on with the query, and 1.0 leaves the
    // ray at full length. Returning 0 would end the ray at its first report and hide the second
    // box.
    CompiledUnit unit("class Found : b2QueryCallback { bool ReportFixture(b2Fixture f) { T.found = T.found + 1; "
                      "return true; } }"
                      "class Hit : b2RayCastCallback { float ReportFixture(b2Fixture f, vec2 p, vec2 n, float fraction) {"
                      "  T.hits = T.hits + 1; return 1.0; } }"
                      "class T { static int found; static int hits;"
                      "  static int Query() { b2World w = b2World.Instance; b2Body b = w.BodyList;"
                      "    b2AABB box = b2AABB(b.WorldCenter, b.WorldCenter); Found f = new Found(); w.QueryAABB(f, box);"
                      "    return found; }"
                      "  static int Ray() { b2World w = b2World.Instance; b2Body b = w.BodyList; b2Body first = b.Next.Next;"
                      "    Hit h = new Hit(); w.RayCast(h, first.WorldCenter, b.WorldCenter); return hits; } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    // The box around the far body's centre meets its fixture only.
    EXPECT_EQ(unit.Run("T", "Query"), 1);
    // The ray from the first body's centre to the far one's crosses the middle and the far box (a ray
    // starting inside a box does not report it).
    EXPECT_EQ(unit.Run("T", "Ray"), 2);
    // Confirms the order the scripts rely on: the body made last is BodyList, and Next.Next from
    // it is the first.
    EXPECT_EQ(far, world_->GetBodyList());
}

// The scripts' fixed layouts become the current definitions field by field; a mouse joint's
// frequency and damping ratio become the stiffness and damping of the bodies' masses.
TEST_F(PhysicsClasses, DefinitionsConvertFieldByField) {
    // TEST_F runs this once and without a parameter, so the body must not call GetParam. Fields
    // not set here stay zero, so allowSleep is false, unlike the default of b2BodyDef, and the
    // check below shows that it is carried over.
    ScriptBodyDef body{};
    body.type = 2;
    body.position = {1, 2};
    body.angle = 0.5f;
    body.linearVelocity = {3, 4};
    body.awake = true;
    body.active = true;
    body.bullet = true;
    body.userData = &body;
    body.gravityScale = 0.25f;
    const b2BodyDef made = ToBodyDef(body);
    EXPECT_EQ(made.type, b2_dynamicBody);
    EXPECT_EQ(made.position.y, 2.0f);
    EXPECT_EQ(made.linearVelocity.x, 3.0f);
    EXPECT_TRUE(made.enabled && made.bullet && made.awake && !made.allowSleep);
    EXPECT_EQ(made.gravityScale, 0.25f);
    // The script's userData was set above but is not passed on.
    EXPECT_EQ(made.userData.pointer, 0u);

    ScriptFixtureDef fixture{};
    fixture.friction = 0.2f;
    fixture.isSensor = true;
    fixture.filter = {1, 0xFFFF, -3};
    const b2FixtureDef shaped = ToFixtureDef(fixture);
    EXPECT_TRUE(shaped.isSensor);
    EXPECT_EQ(shaped.filter.groupIndex, -3);
    EXPECT_EQ(shaped.filter.maskBits, 0xFFFF);

    b2Body* a = Box(0, 0);
    b2Body* b = Box(1, 0);
    ScriptMouseJointDef mouse{};
    // Type 5 is Box2D's mouse joint; the user data, the two bodies and collideConnected follow.
    mouse.base = {5, nullptr, a, b, false};
    mouse.target = {1, 1};
    mouse.maxForce = 10;
    mouse.frequencyHz = 5;
    mouse.dampingRatio = 0.7f;
    const b2MouseJointDef joint = ToMouseJointDef(mouse);
    float stiffness = 0, damping = 0;
    // Box2D's own helper gives the expected values. Two bodies of mass 1 have a reduced mass of
    // 0.5, and 5 Hz is about 31.4 rad/s, so stiffness is about 0.5 * 31.4 * 31.4 = 493 and damping
    // about 2 * 0.5 * 0.7 * 31.4 = 22.
    b2LinearStiffness(stiffness, damping, 5, 0.7f, a, b);
    EXPECT_FLOAT_EQ(joint.stiffness, stiffness);
    EXPECT_FLOAT_EQ(joint.damping, damping);
    EXPECT_GT(joint.stiffness, 0.0f);
    EXPECT_EQ(joint.target.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsClasses, testing::Values(false, true), DemoScriptModeName);

} // namespace
