// b2Body for scripts: fixtures, transforms, forces and impulses (dynamic bodies only, a sleeping
// body woken only when asked), the coordinate conversions, the body's state and its lists, and
// the id of the entity that owns it.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "runtime/physics/PhysicsUnits.h"
#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

using namespace physics_codes;

// A fixture needs a shape; a definition without one makes none.
void BodyCreateFixture(b2Body* body, const ScriptFixtureDef* def) {
    // LiveBody runs first, so a null or destroyed body fails the script before its world is read.
    // After that, a missing shape or a world in the middle of a step ends the call quietly, with
    // no fixture made.
    LiveBody(body);
    if (!def->shape || body->GetWorld()->IsLocked()) return;
    // The converted definition can live on the stack because Box2D clones the shape and copies the
    // settings inside CreateFixture. A density above zero also makes Box2D recompute the body's
    // mass at once.
    const b2FixtureDef converted = ToFixtureDef(*def);
    body->CreateFixture(&converted);
}

// The fixture must pass LiveFixture before GetBody reads it. A live fixture of another body is
// left alone, since Box2D looks for it in this body's own list: a fixture made on body A and
// passed to body B changes nothing. When the call succeeds, Box2D also drops the contacts that use
// the fixture and recomputes the body's mass, and the script's old address no longer passes by way
// of that fixture.
void BodyDestroyFixture(b2Body* body, b2Fixture* fixture) {
    LiveBody(body);
    if (LiveFixture(fixture)->GetBody() != body || body->GetWorld()->IsLocked()) return;
    body->DestroyFixture(fixture);
}

// Places the body's origin directly, with the angle in radians and no sweep through what lies
// between. Velocities stay as they were, and contacts catch up in the next world step.
void BodySetTransform(b2Body* body, const ScriptVec2* position, float angle) {
    LiveBody(body)->SetTransform(ToB2(*position), angle);
}

// Both vectors are in world coordinates. A point away from the center of mass adds torque: a force
// of (0, 2) applied 3 to the right of the center adds 3 * 2 = 6. Forces build up until a step uses
// them, so a lasting push has to be applied for each step. With wake false, a sleeping body drops
// the force.
void BodyApplyForce(b2Body* b, const ScriptVec2* force, const ScriptVec2* point, bool wake) {
    LiveBody(b)->ApplyForce(ToB2(*force), ToB2(*point), wake);
}
void BodyApplyForceToCenter(b2Body* b, const ScriptVec2* force, bool wake) {
    LiveBody(b)->ApplyForceToCenter(ToB2(*force), wake);
}
// Torque builds up like a force and turns the body about its center of mass without pushing it
// sideways.
void BodyApplyTorque(b2Body* b, float torque, bool wake) {
    LiveBody(b)->ApplyTorque(torque, wake);
}
// An impulse changes velocity at once instead of waiting for the step: (6, 0) through the center
// of a body of mass 3 adds (2, 0). A point off the center changes the spin as well.
void BodyApplyLinearImpulse(b2Body* b, const ScriptVec2* impulse, const ScriptVec2* point, bool wake) {
    LiveBody(b)->ApplyLinearImpulse(ToB2(*impulse), ToB2(*point), wake);
}
void BodyApplyLinearImpulseToCenter(b2Body* b, const ScriptVec2* impulse, bool wake) {
    LiveBody(b)->ApplyLinearImpulseToCenter(ToB2(*impulse), wake);
}
void BodyApplyAngularImpulse(b2Body* b, float impulse, bool wake) {
    LiveBody(b)->ApplyAngularImpulse(impulse, wake);
}
// Recomputes mass, center and inertia from the fixtures and their densities. Scripts need it after
// writing a fixture's Density, which leaves the body's mass as it was.
void BodyResetMassData(b2Body* b) {
    LiveBody(b)->ResetMassData();
}

// The result is written through the second parameter, right after the receiver, so the parameter
// table lists only the receiver and p while the record gives kVec2 as the return type. A point is
// rotated and then moved: for a body at (10, 0) turned by 90 degrees, local (1, 0) becomes (10,
// 1).
void BodyGetWorldPoint(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetWorldPoint(ToB2(*p)));
}
// A vector is only rotated, so the same body turns (1, 0) into (0, 1) wherever it stands. Use this
// for directions and the point version for places.
void BodyGetWorldVector(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetWorldVector(ToB2(*p)));
}
// Undoes GetWorldPoint: the position is taken off first and the rotation reversed after, so (10,
// 1) comes back as (1, 0).
void BodyGetLocalPoint(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetLocalPoint(ToB2(*p)));
}
void BodyGetLocalVector(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetLocalVector(ToB2(*p)));
}
// Adds the spin's share to the linear velocity: on a body that only turns, at 2 radians per
// second, a point 3 to the right of the center of mass moves at (0, 6). The point need not lie on
// a fixture.
void BodyVelocityFromWorldPoint(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetLinearVelocityFromWorldPoint(ToB2(*p)));
}
void BodyVelocityFromLocalPoint(b2Body* b, ScriptVec2* result, const ScriptVec2* p) {
    *result = FromB2(LiveBody(b)->GetLinearVelocityFromLocalPoint(ToB2(*p)));
}

// The transform's layout is Box2D's own: position, then the rotation's sine and cosine.
void BodyTransform(b2Body* b, b2Transform* result) {
    *result = LiveBody(b)->GetTransform();
}
// This is the body's origin, the point SetTransform places. It differs from WorldCenter as soon as
// the fixtures' mass is not balanced around it.
void BodyPosition(b2Body* b, ScriptVec2* result) {
    *result = FromB2(LiveBody(b)->GetPosition());
}
void BodyWorldCenter(b2Body* b, ScriptVec2* result) {
    *result = FromB2(LiveBody(b)->GetWorldCenter());
}
void BodyLocalCenter(b2Body* b, ScriptVec2* result) {
    *result = FromB2(LiveBody(b)->GetLocalCenter());
}
// Radians, not wrapped to one turn: two full turns from zero read as about 12.57.
float BodyAngle(b2Body* b) {
    return LiveBody(b)->GetAngle();
}
float BodyMass(b2Body* b) {
    return LiveBody(b)->GetMass();
}
// Taken about the body's origin, not its center of mass: 2 about the center, with mass 3 and the
// center 1 away from the origin, reads as 2 + 3 * 1 = 5.
float BodyInertia(b2Body* b) {
    return LiveBody(b)->GetInertia();
}
void BodyGetLinearVelocity(b2Body* b, ScriptVec2* result) {
    *result = FromB2(LiveBody(b)->GetLinearVelocity());
}
// Box2D ignores this on a static body, and a velocity other than zero wakes a sleeping one. The
// angular setter follows the same rule.
void BodySetLinearVelocity(b2Body* b, const ScriptVec2* v) {
    LiveBody(b)->SetLinearVelocity(ToB2(*v));
}
float BodyGetAngularVelocity(b2Body* b) {
    return LiveBody(b)->GetAngularVelocity();
}
void BodySetAngularVelocity(b2Body* b, float v) {
    LiveBody(b)->SetAngularVelocity(v);
}
float BodyGetLinearDamping(b2Body* b) {
    return LiveBody(b)->GetLinearDamping();
}
void BodySetLinearDamping(b2Body* b, float v) {
    LiveBody(b)->SetLinearDamping(v);
}
float BodyGetAngularDamping(b2Body* b) {
    return LiveBody(b)->GetAngularDamping();
}
void BodySetAngularDamping(b2Body* b, float v) {
    LiveBody(b)->SetAngularDamping(v);
}
float BodyGetGravityScale(b2Body* b) {
    return LiveBody(b)->GetGravityScale();
}
void BodySetGravityScale(b2Body* b, float v) {
    LiveBody(b)->SetGravityScale(v);
}
int32_t BodyGetType(b2Body* b) {
    return LiveBody(b)->GetType();
}
// Codes outside Box2D's static (0) to dynamic (2) range are ignored, so the cast below yields a
// real enumerator. A change of type drops the body's contacts and recomputes its mass, which is
// why a locked world refuses it.
void BodySetType(b2Body* b, int32_t type) {
    if (type < b2_staticBody || type > b2_dynamicBody || LiveBody(b)->GetWorld()->IsLocked()) return;
    // The condition above has already passed b through LiveBody, so it is used directly here.
    b->SetType(static_cast<b2BodyType>(type));
}
bool BodyGetBullet(b2Body* b) {
    return LiveBody(b)->IsBullet();
}
// A bullet gets continuous collision against other moving bodies too, which costs time, so it
// suits small fast ones.
void BodySetBullet(b2Body* b, bool on) {
    LiveBody(b)->SetBullet(on);
}
bool BodyGetSleepingAllowed(b2Body* b) {
    return LiveBody(b)->IsSleepingAllowed();
}
// Turning sleep off also wakes the body.
void BodySetSleepingAllowed(b2Body* b, bool on) {
    LiveBody(b)->SetSleepingAllowed(on);
}
bool BodyGetAwake(b2Body* b) {
    return LiveBody(b)->IsAwake();
}
// Putting a body to sleep by hand clears its velocities and any force or torque still waiting, so
// waking it later does not resume the old motion.
void BodySetAwake(b2Body* b, bool on) {
    LiveBody(b)->SetAwake(on);
}
bool BodyGetActive(b2Body* b) {
    return LiveBody(b)->IsEnabled();
}
// Enabling adds the fixtures to the broad phase, and disabling removes them and destroys the
// contacts. Box2D forbids both during a step, so a call from inside one leaves the state
// unchanged.
void BodySetActive(b2Body* b, bool on) {
    if (!LiveBody(b)->GetWorld()->IsLocked()) b->SetEnabled(on);
}
bool BodyGetFixedRotation(b2Body* b) {
    return LiveBody(b)->IsFixedRotation();
}
// A change clears the angular velocity and recomputes the mass data, because a body with fixed
// rotation has no inertia to turn with.
void BodySetFixedRotation(b2Body* b, bool on) {
    LiveBody(b)->SetFixedRotation(on);
}
// Gives the head of the list, or null for a body without fixtures. Scripts walk on through the
// fixture's Next.
b2Fixture* BodyFixtureList(b2Body* b) {
    return LiveBody(b)->GetFixtureList();
}
// Gives an edge, not a joint: the edge carries the joint and the body at its other end, and its
// Next stays within this body's list.
b2JointEdge* BodyJointList(b2Body* b) {
    return LiveBody(b)->GetJointList();
}
b2ContactEdge* BodyContactList(b2Body* b) {
    return LiveBody(b)->GetContactList();
}
// Steps through the world's list of bodies and gives null after the last one.
b2Body* BodyNext(b2Body* b) {
    return LiveBody(b)->GetNext();
}
b2World* BodyWorld(b2Body* b) {
    return LiveBody(b)->GetWorld();
}
// -1 for a body no entity owns.
int32_t BodyEntityID(b2Body* b) {
    return static_cast<int32_t>(GetBodyEntity(LiveBody(b)));
}

// Parameter tables start with the receiver and end with a null name. Their order has to follow the
// native function's own parameters, leaving out a result pointer.
const NativeParam BodySelf[] = {{"this", kBody}, {nullptr, 0}};
const NativeParam BodyFixtureDefParams[] = {{"this", kBody}, {"def", kFixtureDef}, {nullptr, 0}};
// The second parameter is called def here as well, although its type is a fixture. DestroyFixture
// shares BodyDefNames with CreateFixture for that reason.
const NativeParam BodyFixtureParams[] = {{"this", kBody}, {"def", kFixture}, {nullptr, 0}};
const NativeParam BodyTransformParams[] = {{"this", kBody}, {"position", kVec2}, {"angle", kFloat}, {nullptr, 0}};
const NativeParam BodyForceAt[] = {{"this", kBody}, {"force", kVec2}, {"point", kVec2}, {"wake", kBool}, {nullptr, 0}};
const NativeParam BodyForce[] = {{"this", kBody}, {"force", kVec2}, {"wake", kBool}, {nullptr, 0}};
const NativeParam BodyTorque[] = {{"this", kBody}, {"torque", kFloat}, {"wake", kBool}, {nullptr, 0}};
const NativeParam BodyImpulseAt[] = {{"this", kBody}, {"impulse", kVec2}, {"point", kVec2}, {"wake", kBool},
                                     {nullptr, 0}};
const NativeParam BodyImpulse[] = {{"this", kBody}, {"impulse", kVec2}, {"wake", kBool}, {nullptr, 0}};
const NativeParam BodyAngular[] = {{"this", kBody}, {"impulse", kFloat}, {"wake", kBool}, {nullptr, 0}};
// One table serves all six point and vector conversions, since their types agree. The name lists
// below tell local from world arguments.
const NativeParam BodyPoint[] = {{"this", kBody}, {"p", kVec2}, {nullptr, 0}};
// Name lists have no terminator, so each holds exactly as many entries as the parameter table it
// is paired with, the receiver included.
const char* const BodyDefNames[] = {"this", "def"};
const char* const BodyTransformNames[] = {"this", "position", "angle"};
const char* const BodyForceAtNames[] = {"this", "force", "point", "wake"};
const char* const BodyForceNames[] = {"this", "force", "wake"};
const char* const BodyTorqueNames[] = {"this", "torque", "wake"};
const char* const BodyImpulseAtNames[] = {"this", "impulse", "point", "wake"};
const char* const BodyImpulseNames[] = {"this", "impulse", "wake"};
const char* const BodyLocalPointNames[] = {"this", "localPoint"};
const char* const BodyLocalVectorNames[] = {"this", "localVector"};
const char* const BodyWorldPointNames[] = {"this", "worldPoint"};
const char* const BodyWorldVectorNames[] = {"this", "worldVector"};

// clang-format off
const NativeMethodRecord BodyMethods[] = {
    {"CreateFixture", 1, NativeCode(&BodyCreateFixture), kVoid, BodyFixtureDefParams, 0, BodyDefNames},
    {"DestroyFixture", 1, NativeCode(&BodyDestroyFixture), kVoid, BodyFixtureParams, 0, BodyDefNames},
    {"SetTransform", 1, NativeCode(&BodySetTransform), kVoid, BodyTransformParams, 0, BodyTransformNames},
    {"ApplyForce", 1, NativeCode(&BodyApplyForce), kVoid, BodyForceAt, 0, BodyForceAtNames},
    {"ApplyForceToCenter", 1, NativeCode(&BodyApplyForceToCenter), kVoid, BodyForce, 0, BodyForceNames},
    {"ApplyTorque", 1, NativeCode(&BodyApplyTorque), kVoid, BodyTorque, 0, BodyTorqueNames},
    {"ApplyLinearImpulse", 1, NativeCode(&BodyApplyLinearImpulse), kVoid, BodyImpulseAt, 0, BodyImpulseAtNames},
    {"ApplyLinearImpulseToCenter", 1, NativeCode(&BodyApplyLinearImpulseToCenter), kVoid, BodyImpulse, 0, BodyImpulseNames},
    {"ApplyAngularImpulse", 1, NativeCode(&BodyApplyAngularImpulse), kVoid, BodyAngular, 0, BodyImpulseNames},
    {"ResetMassData", 1, NativeCode(&BodyResetMassData), kVoid, BodySelf, 0, nullptr},
    {"GetWorldPoint", 1, NativeCode(&BodyGetWorldPoint), kVec2, BodyPoint, 0, BodyLocalPointNames},
    {"GetWorldVector", 1, NativeCode(&BodyGetWorldVector), kVec2, BodyPoint, 0, BodyLocalVectorNames},
    {"GetLocalPoint", 1, NativeCode(&BodyGetLocalPoint), kVec2, BodyPoint, 0, BodyWorldPointNames},
    {"GetLocalVector", 1, NativeCode(&BodyGetLocalVector), kVec2, BodyPoint, 0, BodyWorldVectorNames},
    {"GetLinearVelocityFromWorldPoint", 1, NativeCode(&BodyVelocityFromWorldPoint), kVec2, BodyPoint, 0, BodyWorldPointNames},
    {"GetLinearVelocityFromLocalPoint", 1, NativeCode(&BodyVelocityFromLocalPoint), kVec2, BodyPoint, 0, BodyLocalPointNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// A null second address makes a property read-only. Getters of vectors and transforms write
// through a result pointer, while the others return their value directly.
const NativePropertyRecord BodyProperties[] = {
    {"Transform", 0, 1, NativeAddress(&BodyTransform), nullptr, kTransform},
    {"Position", 0, 1, NativeAddress(&BodyPosition), nullptr, kVec2},
    {"WorldCenter", 0, 1, NativeAddress(&BodyWorldCenter), nullptr, kVec2},
    {"LocalCenter", 0, 1, NativeAddress(&BodyLocalCenter), nullptr, kVec2},
    {"Angle", 0, 1, NativeAddress(&BodyAngle), nullptr, kFloat},
    {"Mass", 0, 1, NativeAddress(&BodyMass), nullptr, kFloat},
    {"Inertia", 0, 1, NativeAddress(&BodyInertia), nullptr, kFloat},
    {"LinearVelocity", 0, 1, NativeAddress(&BodyGetLinearVelocity), NativeAddress(&BodySetLinearVelocity), kVec2},
    {"AngularVelocity", 0, 1, NativeAddress(&BodyGetAngularVelocity), NativeAddress(&BodySetAngularVelocity), kFloat},
    {"LinearDamping", 0, 1, NativeAddress(&BodyGetLinearDamping), NativeAddress(&BodySetLinearDamping), kFloat},
    {"AngularDamping", 0, 1, NativeAddress(&BodyGetAngularDamping), NativeAddress(&BodySetAngularDamping), kFloat},
    {"GravityScale", 0, 1, NativeAddress(&BodyGetGravityScale), NativeAddress(&BodySetGravityScale), kFloat},
    {"Type", 0, 1, NativeAddress(&BodyGetType), NativeAddress(&BodySetType), kBodyType},
    {"Bullet", 0, 1, NativeAddress(&BodyGetBullet), NativeAddress(&BodySetBullet), kBool},
    {"SleepingAllowed", 0, 1, NativeAddress(&BodyGetSleepingAllowed), NativeAddress(&BodySetSleepingAllowed), kBool},
    {"Awake", 0, 1, NativeAddress(&BodyGetAwake), NativeAddress(&BodySetAwake), kBool},
    {"Active", 0, 1, NativeAddress(&BodyGetActive), NativeAddress(&BodySetActive), kBool},
    {"FixedRotation", 0, 1, NativeAddress(&BodyGetFixedRotation), NativeAddress(&BodySetFixedRotation), kBool},
    {"FixtureList", 0, 1, NativeAddress(&BodyFixtureList), nullptr, kFixture},
    {"JointList", 0, 1, NativeAddress(&BodyJointList), nullptr, kJointEdge},
    {"ContactList", 0, 1, NativeAddress(&BodyContactList), nullptr, kContactEdge},
    {"Next", 0, 1, NativeAddress(&BodyNext), nullptr, kBody},
    {"World", 0, 1, NativeAddress(&BodyWorld), nullptr, kWorld},
    {"EntityID", 0, 1, NativeAddress(&BodyEntityID), nullptr, kInt},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

void AddBodyMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, BodyMethods, BodyProperties, nullptr);
}
