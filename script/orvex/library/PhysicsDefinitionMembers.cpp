/*
 * Gives each physics definition type its script Init, which fills the caller's storage in place,
 * and registers it through DeclareInit. The transform and the two joint definitions also get field
 * tables, whose byte offsets are written by hand. Those offsets must agree with the struct
 * layouts, part of which the header's static_asserts check.
 */
#include "script/orvex/library/PhysicsDefinitionMembers.h"

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Two fixtures with this filter collide: each one's category 0x0001 is within the other's mask
// 0xFFFF, and group 0 leaves the decision to those bits.
constexpr b2FilterValue DefaultFilter = {0x0001, 0xFFFF, 0};
constexpr int32_t MouseJointType = 5;

// Whatever the storage held stays.
void KeepValue(void*) {}
// The shape starts null and has to be set before a fixture is created from the definition. Density
// 0 adds no mass to a body.
void FixtureDefInit(b2FixtureDefValue* d) {
    *d = {nullptr, nullptr, 0.2f, 0.0f, 0.0f, false, DefaultFilter};
}
// Type 0 is a static body in Box2D, so a script that wants a moving one must set the type.
void BodyDefInit(b2BodyDefValue* d) {
    *d = {};
    d->allowSleep = true;
    d->awake = true;
    d->enabled = true;
    d->gravityScale = 1.0f;
}
void FilterInit(b2FilterValue* f) {
    *f = DefaultFilter;
}
void JointDefInit(b2JointDefValue* d) {
    *d = {};
}
// maxForce stays 0, with which the joint can't pull its body; a script has to set it, along with
// the target and the bodies.
void MouseJointDefInit(b2MouseJointDefValue* d) {
    *d = {};
    // Must follow the clearing, which resets the type to 0.
    d->joint.type = MouseJointType;
    d->frequencyHz = 5.0f;
    d->dampingRatio = 0.7f;
}

void DeclareInit(ClassDef& cls, int32_t code, uint64_t init, const NativeFieldRecord* fields) {
    // These tables last only for this call, so DeclareNativeRecords must not keep pointers to
    // them.
    const NativeParam none[] = {{nullptr, 0}};
    const NativeMethodRecord methods[] = {{"Init", 1, init, code, none, 0, nullptr},
                                          {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
    DeclareNativeRecords(cls, methods, nullptr, fields);
}

// clang-format off
const NativeFieldRecord TransformFields[] = {
    {"pos", TypeCode::Vec2, 0}, {"rotation", TypeCode::Float, 8}, {nullptr, 0, 0}};
const NativeFieldRecord JointDefFields[] = {
    {"type", TypeCode::b2JointType, 0}, {"userData", TypeCode::userdata, 8}, {"bodyA", TypeCode::b2Body, 16},
    {"bodyB", TypeCode::b2Body, 24}, {"collideConnected", TypeCode::Bool, 32}, {nullptr, 0, 0}};
// The joint part is the struct's first member, so its fields repeat the offsets of b2JointDef.
// _alignment names the padding at 36 to 39, between the bool at 32 and target at 40.
const NativeFieldRecord MouseJointDefFields[] = {
    {"type", TypeCode::b2JointType, 0}, {"userData", TypeCode::userdata, 8}, {"bodyA", TypeCode::b2Body, 16},
    {"bodyB", TypeCode::b2Body, 24}, {"collideConnected", TypeCode::Bool, 32}, {"_alignment", TypeCode::Int, 36},
    {"target", TypeCode::Vec2, 40}, {"maxForce", TypeCode::Float, 48}, {"frequencyHz", TypeCode::Float, 52},
    {"dampingRatio", TypeCode::Float, 56}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void Addb2TransformMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2Transform, NativeCode(&KeepValue), TransformFields);
}
void Addb2FixtureDefMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2FixtureDef, NativeCode(&FixtureDefInit), nullptr);
}
void Addb2BodyDefMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2BodyDef, NativeCode(&BodyDefInit), nullptr);
}
void Addb2FilterMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2Filter, NativeCode(&FilterInit), nullptr);
}
void AdduserdataMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::userdata, NativeCode(&KeepValue), nullptr);
}
void Addb2JointDefMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2JointDef, NativeCode(&JointDefInit), JointDefFields);
}
void Addb2MouseJointDefMembers(ClassDef& cls) {
    DeclareInit(cls, TypeCode::b2MouseJointDef, NativeCode(&MouseJointDefInit), MouseJointDefFields);
}
