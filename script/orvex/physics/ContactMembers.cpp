// b2Contact for scripts: mixing friction and restitution again from the fixtures, the contact's
// state, fixtures and children, and its writable settings.
#include <box2d/b2_contact.h>

#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

using namespace physics_codes;

// The geometric mean of the fixtures' frictions.
void ContactResetFriction(b2Contact* c) {
    // Drops a value set through Friction: fixtures with 0.25 and 1 give 0.5 again.
    LiveContact(c)->ResetFriction();
}
// The larger of the fixtures' restitutions.
void ContactResetRestitution(b2Contact* c) {
    // Fixtures with 0.2 and 0.7 give 0.7 again, whatever was set before.
    LiveContact(c)->ResetRestitution();
}
// A contact exists once the boxes of two fixtures overlap, so it can be listed while the shapes
// themselves are still apart. This tells the two cases apart.
bool ContactIsTouching(b2Contact* c) {
    return LiveContact(c)->IsTouching();
}
// Follows the world's list of contacts, not the list of one body, and gives null at the end.
b2Contact* ContactNext(b2Contact* c) {
    return LiveContact(c)->GetNext();
}
b2Fixture* ContactFixtureA(b2Contact* c) {
    return LiveContact(c)->GetFixtureA();
}
b2Fixture* ContactFixtureB(b2Contact* c) {
    return LiveContact(c)->GetFixtureB();
}
// Tells which child of fixture A's shape is involved. It matters for chains, whose segments are
// separate children; a circle or polygon has only child 0.
int32_t ContactChildIndexA(b2Contact* c) {
    return LiveContact(c)->GetChildIndexA();
}
int32_t ContactChildIndexB(b2Contact* c) {
    return LiveContact(c)->GetChildIndexB();
}
bool ContactGetEnabled(b2Contact* c) {
    return LiveContact(c)->IsEnabled();
}
// Box2D enables the contact again each time it updates it, so switching it off lasts for the
// current step only and must be repeated to keep two fixtures passing through each other.
void ContactSetEnabled(b2Contact* c, bool on) {
    LiveContact(c)->SetEnabled(on);
}
float ContactGetFriction(b2Contact* c) {
    return LiveContact(c)->GetFriction();
}
// The value stays with this contact until ResetFriction or another write. The fixtures keep their
// own friction, so a later contact between them starts from the mixed value.
void ContactSetFriction(b2Contact* c, float v) {
    LiveContact(c)->SetFriction(v);
}
float ContactGetRestitution(b2Contact* c) {
    return LiveContact(c)->GetRestitution();
}
void ContactSetRestitution(b2Contact* c, float v) {
    LiveContact(c)->SetRestitution(v);
}
float ContactGetTangentSpeed(b2Contact* c) {
    return LiveContact(c)->GetTangentSpeed();
}
// Makes the surfaces behave as if they slid along each other, as on a conveyor belt; 0 is the
// normal case.
void ContactSetTangentSpeed(b2Contact* c, float v) {
    LiveContact(c)->SetTangentSpeed(v);
}

const NativeParam ContactSelf[] = {{"this", kContact}, {nullptr, 0}};

// clang-format off
const NativeMethodRecord ContactMethods[] = {
    {"ResetFriction", 1, NativeCode(&ContactResetFriction), kVoid, ContactSelf, 0, nullptr},
    {"ResetRestitution", 1, NativeCode(&ContactResetRestitution), kVoid, ContactSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// Only the settings a script may change have a second address; the rest describe the collision as
// Box2D found it.
const NativePropertyRecord ContactProperties[] = {
    {"IsTouching", 0, 1, NativeAddress(&ContactIsTouching), nullptr, kBool},
    {"Next", 0, 1, NativeAddress(&ContactNext), nullptr, kContact},
    {"FixtureA", 0, 1, NativeAddress(&ContactFixtureA), nullptr, kFixture},
    {"FixtureB", 0, 1, NativeAddress(&ContactFixtureB), nullptr, kFixture},
    {"ChildIndexA", 0, 1, NativeAddress(&ContactChildIndexA), nullptr, kInt},
    {"ChildIndexB", 0, 1, NativeAddress(&ContactChildIndexB), nullptr, kInt},
    {"Enabled", 0, 1, NativeAddress(&ContactGetEnabled), NativeAddress(&ContactSetEnabled), kBool},
    {"Friction", 0, 1, NativeAddress(&ContactGetFriction), NativeAddress(&ContactSetFriction), kFloat},
    {"Restitution", 0, 1, NativeAddress(&ContactGetRestitution), NativeAddress(&ContactSetRestitution), kFloat},
    {"TangentSpeed", 0, 1, NativeAddress(&ContactGetTangentSpeed), NativeAddress(&ContactSetTangentSpeed), kFloat},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

void AddContactMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, ContactMethods, ContactProperties, nullptr);
}
