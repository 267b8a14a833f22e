// The Init members of the physics definition values b2Transform, b2FixtureDef, b2BodyDef,
// b2Filter, userdata, b2JointDef and b2MouseJointDef, which give the physics library's default
// definitions in the fixed layouts scripts address; b2Transform and userdata stay as they are.
#pragma once

#include <cstddef>
#include <cstdint>

class ClassDef;

struct PhysicsVec2 {
    float x, y;
};
struct b2FilterValue {
    uint16_t categoryBits, maskBits;
    int16_t groupIndex;
};
struct b2TransformValue {
    PhysicsVec2 pos;
    float rotation;
    float unused;
};
struct b2FixtureDefValue {
    const void* shape;
    void* userData;
    float friction, restitution, density;
    bool isSensor;
    b2FilterValue filter;
};
struct b2BodyDefValue {
    int32_t type;
    PhysicsVec2 position;
    float angle;
    PhysicsVec2 linearVelocity;
    float angularVelocity, linearDamping, angularDamping;
    bool allowSleep, awake, fixedRotation, bullet, enabled;
    void* userData;
    float gravityScale;
};
struct b2JointDefValue {
    int32_t type;
    void* userData;
    void* bodyA;
    void* bodyB;
    bool collideConnected;
};
struct b2MouseJointDefValue {
    b2JointDefValue joint;
    PhysicsVec2 target;
    float maxForce, frequencyHz, dampingRatio;
};
static_assert(sizeof(b2FilterValue) == 6 && sizeof(b2TransformValue) == 16);
static_assert(sizeof(b2FixtureDefValue) == 40 && offsetof(b2FixtureDefValue, filter) == 30);
static_assert(sizeof(b2BodyDefValue) == 64 && offsetof(b2BodyDefValue, gravityScale) == 56);
static_assert(sizeof(b2JointDefValue) == 40 && offsetof(b2JointDefValue, collideConnected) == 32);
static_assert(sizeof(b2MouseJointDefValue) == 64 && offsetof(b2MouseJointDefValue, target) == 40);

void Addb2TransformMembers(ClassDef& cls);
void Addb2FixtureDefMembers(ClassDef& cls);
void Addb2BodyDefMembers(ClassDef& cls);
void Addb2FilterMembers(ClassDef& cls);
void AdduserdataMembers(ClassDef& cls);
void Addb2JointDefMembers(ClassDef& cls);
void Addb2MouseJointDefMembers(ClassDef& cls);
