// b2Fixture for scripts: its shape's type, filtering, point tests and boxes, and its settings.
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

using namespace physics_codes;

// The code is that of the shape, from Box2D's own enumeration.
int32_t FixtureGetType(b2Fixture* f) {
    return LiveFixture(f)->GetType();
}
// Marks the body's contacts on this fixture to be filtered again and touches its proxies so that
// new pairs can form. The outcome shows in a later step, not on return.
void FixtureRefilter(b2Fixture* f) {
    LiveFixture(f)->Refilter();
}
// The point is in world coordinates. Edges and chains have no inside, so they give false even for
// a point on the line.
bool FixtureTestPoint(b2Fixture* f, const ScriptVec2* p) {
    return LiveFixture(f)->TestPoint(ToB2(*p));
}
// A child the shape does not have gives the empty box (Box2D would read past its proxies).
void FixtureGetAABB(b2Fixture* f, ScriptAABB* result, int32_t childIndex) {
    *result = ScriptAABB{};
    // The result is already empty at this point, so returning early is enough. A chain of 5
    // vertices has 4 children: 0 to 3 are accepted, while 4 and -1 get the empty box.
    if (childIndex < 0 || childIndex >= LiveFixture(f)->GetShape()->GetChildCount()) return;
    // This is the box kept for the broad phase, which can be larger than the shape or lag behind
    // it.
    const b2AABB& box = f->GetAABB(childIndex);
    *result = {FromB2(box.lowerBound), FromB2(box.upperBound)};
}
bool FixtureGetIsSensor(b2Fixture* f) {
    return LiveFixture(f)->IsSensor();
}
// A change wakes the body. A sensor still reports contacts but gives no collision response.
void FixtureSetIsSensor(b2Fixture* f, bool on) {
    LiveFixture(f)->SetSensor(on);
}
void FixtureGetFilterData(b2Fixture* f, ScriptFilter* result) {
    *result = FromFilter(LiveFixture(f)->GetFilterData());
}
// Box2D refilters by itself after storing the data, so no separate Refilter call is needed.
void FixtureSetFilterData(b2Fixture* f, const ScriptFilter* filter) {
    LiveFixture(f)->SetFilterData(ToFilter(*filter));
}
float FixtureGetDensity(b2Fixture* f) {
    return LiveFixture(f)->GetDensity();
}
// Stores the number only. The body keeps its old mass until ResetMassData runs: going from 1 to 2
// on a body's only fixture doubles the mass after that call, not before.
void FixtureSetDensity(b2Fixture* f, float v) {
    LiveFixture(f)->SetDensity(v);
}
float FixtureGetFriction(b2Fixture* f) {
    return LiveFixture(f)->GetFriction();
}
// Contacts that already exist keep the friction mixed when they began; ResetFriction on the
// contact picks up the new value. Restitution works the same way.
void FixtureSetFriction(b2Fixture* f, float v) {
    LiveFixture(f)->SetFriction(v);
}
float FixtureGetRestitution(b2Fixture* f) {
    return LiveFixture(f)->GetRestitution();
}
void FixtureSetRestitution(b2Fixture* f, float v) {
    LiveFixture(f)->SetRestitution(v);
}
b2Body* FixtureBody(b2Fixture* f) {
    return LiveFixture(f)->GetBody();
}
// Follows the list of the owning body, so it never leads to another body's fixtures.
b2Fixture* FixtureNext(b2Fixture* f) {
    return LiveFixture(f)->GetNext();
}

const NativeParam FixtureSelf[] = {{"this", kFixture}, {nullptr, 0}};
const NativeParam FixturePoint[] = {{"this", kFixture}, {"p", kVec2}, {nullptr, 0}};
const NativeParam FixtureChild[] = {{"this", kFixture}, {"childIndex", kInt}, {nullptr, 0}};
const char* const FixturePointNames[] = {"this", "p"};
const char* const FixtureChildNames[] = {"this", "childIndex"};

// clang-format off
const NativeMethodRecord FixtureMethods[] = {
    {"GetType", 1, NativeCode(&FixtureGetType), kShapeType, FixtureSelf, 0, nullptr},
    {"Refilter", 1, NativeCode(&FixtureRefilter), kVoid, FixtureSelf, 0, nullptr},
    {"TestPoint", 1, NativeCode(&FixtureTestPoint), kBool, FixturePoint, 0, FixturePointNames},
    {"GetAABB", 1, NativeCode(&FixtureGetAABB), kAABB, FixtureChild, 0, FixtureChildNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativePropertyRecord FixtureProperties[] = {
    {"IsSensor", 0, 1, NativeAddress(&FixtureGetIsSensor), NativeAddress(&FixtureSetIsSensor), kBool},
    {"FilterData", 0, 1, NativeAddress(&FixtureGetFilterData), NativeAddress(&FixtureSetFilterData), kFilter},
    {"Density", 0, 1, NativeAddress(&FixtureGetDensity), NativeAddress(&FixtureSetDensity), kFloat},
    {"Friction", 0, 1, NativeAddress(&FixtureGetFriction), NativeAddress(&FixtureSetFriction), kFloat},
    {"Restitution", 0, 1, NativeAddress(&FixtureGetRestitution), NativeAddress(&FixtureSetRestitution), kFloat},
    {"Body", 0, 1, NativeAddress(&FixtureBody), nullptr, kBody},
    {"Next", 0, 1, NativeAddress(&FixtureNext), nullptr, kFixture},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

void AddFixtureMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, FixtureMethods, FixtureProperties, nullptr);
}
