#include "script/orvex/library/PhysicsDefinitionMembers.h"

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Type codes of the definition records.
constexpr int32_t b2TransformCode = 75, b2FixtureDefCode = 76, b2BodyPointerCode = 59, b2BodyDefCode = 83,
                  b2FilterCode = 84, userdataCode = 85, b2JointTypeCode = 87, b2JointDefCode = 88,
                  b2MouseJointDefCode = 89;

constexpr b2FilterValue DefaultFilter = {0x0001, 0xFFFF, 0};
constexpr int32_t MouseJointType = 5;

// Whatever the storage held stays.
void KeepValue(void*) {}
void FixtureDefInit(b2FixtureDefValue* d) {
    *d = {nullptr, nullptr, 0.2f, 0.0f, 0.0f, false, DefaultFilter};
}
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
void MouseJointDefInit(b2MouseJointDefValue* d) {
    *d = {};
    d->joint.type = MouseJointType;
    d->frequencyHz = 5.0f;
    d->dampingRatio = 0.7f;
}

void DeclareInit(ClassDef& cls, int32_t code, uint64_t init, const NativeFieldRecord* fields) {
    const NativeParam none[] = {{nullptr, 0}};
    const NativeMethodRecord methods[] = {{"Init", 1, init, code, none, 0, nullptr},
                                          {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
    DeclareNativeRecords(cls, methods, nullptr, fields);
}

// clang-format off
const NativeFieldRecord TransformFields[] = {
    {"pos", TypeCode::Vec2, 0}, {"rotation", TypeCode::Float, 8}, {nullptr, 0, 0}};
const NativeFieldRecord JointDefFields[] = {
    {"type", b2JointTypeCode, 0}, {"userData", userdataCode, 8}, {"bodyA", b2BodyPointerCode, 16},
    {"bodyB", b2BodyPointerCode, 24}, {"collideConnected", TypeCode::Bool, 32}, {nullptr, 0, 0}};
const NativeFieldRecord MouseJointDefFields[] = {
    {"type", b2JointTypeCode, 0}, {"userData", userdataCode, 8}, {"bodyA", b2BodyPointerCode, 16},
    {"bodyB", b2BodyPointerCode, 24}, {"collideConnected", TypeCode::Bool, 32}, {"_alignment", TypeCode::Int, 36},
    {"target", TypeCode::Vec2, 40}, {"maxForce", TypeCode::Float, 48}, {"frequencyHz", TypeCode::Float, 52},
    {"dampingRatio", TypeCode::Float, 56}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void Addb2TransformMembers(ClassDef& cls) {
    DeclareInit(cls, b2TransformCode, NativeCode(&KeepValue), TransformFields);
}
void Addb2FixtureDefMembers(ClassDef& cls) {
    DeclareInit(cls, b2FixtureDefCode, NativeCode(&FixtureDefInit), nullptr);
}
void Addb2BodyDefMembers(ClassDef& cls) {
    DeclareInit(cls, b2BodyDefCode, NativeCode(&BodyDefInit), nullptr);
}
void Addb2FilterMembers(ClassDef& cls) {
    DeclareInit(cls, b2FilterCode, NativeCode(&FilterInit), nullptr);
}
void AdduserdataMembers(ClassDef& cls) {
    DeclareInit(cls, userdataCode, NativeCode(&KeepValue), nullptr);
}
void Addb2JointDefMembers(ClassDef& cls) {
    DeclareInit(cls, b2JointDefCode, NativeCode(&JointDefInit), JointDefFields);
}
void Addb2MouseJointDefMembers(ClassDef& cls) {
    DeclareInit(cls, b2MouseJointDefCode, NativeCode(&MouseJointDefInit), MouseJointDefFields);
}
