// The physics definition values: their Init members give the physics library's defaults in the
// fixed layouts (b2Transform and userdata keep what their storage held), and scripts read the
// joint definitions' fields.
#include <gtest/gtest.h>

#include <cstring>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/PhysicsDefinitionMembers.h"
#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

// The value built by the class's Init over storage full of 0xAB bytes.
template <class V> V Initialised(const char* cls) {
    // Finds the class by its interned name and calls the native address of its first constructor
    // directly, with no script involved. The class must already be in the map, as the result of
    // Find is dereferenced unchecked, and V must have the layout that Init writes.
    const ClassDef* owner = *LibraryClassMap().Find(InternSymbol(cls));
    V value;
    // A field that Init misses keeps this pattern and shows up in the checks, where zeroed storage
    // would hide it.
    std::memset(static_cast<void*>(&value), 0xAB, sizeof value);
    reinterpret_cast<void (*)(V*)>(owner->constructors->functions.at(0)->nativeAddress)(&value);
    return value;
}

TEST(PhysicsDefinitions, InitGivesTheDefaults) {
    DemoLibrary::Game();
    const auto fixture = Initialised<b2FixtureDefValue>("b2FixtureDef");
    EXPECT_EQ(fixture.shape, nullptr);
    EXPECT_EQ(fixture.userData, nullptr);
    EXPECT_FLOAT_EQ(fixture.friction, 0.2f);
    EXPECT_EQ(fixture.restitution, 0.0f);
    EXPECT_EQ(fixture.density, 0.0f);
    EXPECT_FALSE(fixture.isSensor);
    EXPECT_EQ(fixture.filter.categoryBits, 1);
    EXPECT_EQ(fixture.filter.maskBits, 0xFFFF);
    EXPECT_EQ(fixture.filter.groupIndex, 0);

    const auto body = Initialised<b2BodyDefValue>("b2BodyDef");
    EXPECT_EQ(body.type, 0);
    // One sum covers eight fields. A float left at 0xABABABAB is about -1.2e-12, and leftovers
    // share that sign, so they cannot cancel out, and the exact comparison with 0 notices even
    // one.
    EXPECT_EQ(body.position.x + body.position.y + body.angle + body.linearVelocity.x + body.linearVelocity.y +
                  body.angularVelocity + body.linearDamping + body.angularDamping,
              0.0f);
    EXPECT_TRUE(body.allowSleep && body.awake && body.enabled);
    EXPECT_FALSE(body.fixedRotation || body.bullet);
    EXPECT_EQ(body.userData, nullptr);
    EXPECT_EQ(body.gravityScale, 1.0f);

    const auto filter = Initialised<b2FilterValue>("b2Filter");
    EXPECT_EQ(filter.categoryBits, 1);
    EXPECT_EQ(filter.maskBits, 0xFFFF);
    EXPECT_EQ(filter.groupIndex, 0);

    const auto joint = Initialised<b2JointDefValue>("b2JointDef");
    EXPECT_EQ(joint.type, 0);
    EXPECT_TRUE(!joint.userData && !joint.bodyA && !joint.bodyB && !joint.collideConnected);

    const auto mouse = Initialised<b2MouseJointDefValue>("b2MouseJointDef");
    // The one type set by an Init here: b2JointDef stays at 0, which scripts see as Unknown, while
    // 5 is Mouse.
    EXPECT_EQ(mouse.joint.type, 5);
    EXPECT_TRUE(!mouse.joint.userData && !mouse.joint.bodyA && !mouse.joint.bodyB &&
                !mouse.joint.collideConnected);
    EXPECT_EQ(mouse.target.x + mouse.target.y + mouse.maxForce, 0.0f);
    EXPECT_EQ(mouse.frequencyHz, 5.0f);
    EXPECT_FLOAT_EQ(mouse.dampingRatio, 0.7f);

    // Not initialised: the storage stays as it was.
    const auto transform = Initialised<b2TransformValue>("b2Transform");
    // The float is compared by its bits, which shows that the storage was left untouched.
    uint32_t bits;
    std::memcpy(&bits, &transform.rotation, sizeof bits);
    EXPECT_EQ(bits, 0xABABABABu);
    const auto data = Initialised<uint64_t>("userdata");
    EXPECT_EQ(data, 0xABABABABABABABABu);
}

using PhysicsDefinitionMembers = DemoScriptTest;

TEST_P(PhysicsDefinitionMembers, ScriptsReadAndWriteTheFields) {
    // 1000 for the type, 5 * 10 = 50, 0.7 * 100 = 70 and 0 for collideConnected make 1120. The
    // casts cut off fractions, and 0.7 as a float lies just below 0.7: the product rounds to 70 in
    // single precision but would be cut to 69 in double.
    EXPECT_EQ(Run("b2MouseJointDef m = b2MouseJointDef(); return (m.type == b2JointType.Mouse ? 1000 : 0) +"
                  "(int)(m.frequencyHz * 10) + (int)(m.dampingRatio * 100) + (m.collideConnected ? 1 : 0);"),
              1120);
    EXPECT_EQ(
        Run("b2JointDef j = b2JointDef(); j.collideConnected = true; return (j.type == b2JointType.Unknown ?"
            " 10 : 0) + (j.collideConnected ? 1 : 0);"),
        11);
    // Init leaves a transform's storage alone, so the script sets each field before reading it: 3
    // * 100 + 4 * 10 + 0.5 * 2 = 341.
    EXPECT_EQ(Run("b2Transform t = b2Transform(); t.pos = vec2(3, 4); t.rotation = 0.5;"
                  "return (int)(t.pos.x * 100 + t.pos.y * 10 + t.rotation * 2);"),
              341);
}

// Covers the script test only; the check of the defaults is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsDefinitionMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
