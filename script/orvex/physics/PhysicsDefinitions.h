// The definition structs as scripts hold them: fixed layouts of their own (64-byte body and
// mouse-joint definitions, 40-byte fixture and joint definitions, the 6-byte filter, the 16-byte
// box), converted field by field into the physics library's current definitions.
#pragma once

#include <cstddef>
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>

struct ScriptVec2 {
    float x, y;
};

struct ScriptBodyDef {
    int32_t type;
    ScriptVec2 position;
    float angle;
    ScriptVec2 linearVelocity;
    float angularVelocity;
    float linearDamping;
    float angularDamping;
    bool allowSleep, awake, fixedRotation, bullet, active;
    void* userData;
    float gravityScale;
};
static_assert(sizeof(ScriptBodyDef) == 64 && offsetof(ScriptBodyDef, userData) == 48);

struct ScriptFilter {
    uint16_t categoryBits;
    uint16_t maskBits;
    int16_t groupIndex;
};
static_assert(sizeof(ScriptFilter) == 6);

struct ScriptFixtureDef {
    const b2Shape* shape;
    void* userData;
    float friction;
    float restitution;
    float density;
    bool isSensor;
    ScriptFilter filter;
};
static_assert(sizeof(ScriptFixtureDef) == 40 && offsetof(ScriptFixtureDef, filter) == 30);

struct ScriptJointDef {
    int32_t type;
    void* userData;
    b2Body* bodyA;
    b2Body* bodyB;
    bool collideConnected;
};
static_assert(sizeof(ScriptJointDef) == 40);

struct ScriptMouseJointDef {
    ScriptJointDef base;
    ScriptVec2 target;
    float maxForce;
    float frequencyHz;
    float dampingRatio;
};
static_assert(sizeof(ScriptMouseJointDef) == 64 && offsetof(ScriptMouseJointDef, target) == 40);

struct ScriptAABB {
    ScriptVec2 lowerBound;
    ScriptVec2 upperBound;
};
static_assert(sizeof(ScriptAABB) == 16);

inline b2Vec2 ToB2(const ScriptVec2& v) {
    return {v.x, v.y};
}
inline ScriptVec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The script's user data is left out: a body's user data names its entity, and a script body has none.
b2BodyDef ToBodyDef(const ScriptBodyDef& def);
b2FixtureDef ToFixtureDef(const ScriptFixtureDef& def);
b2Filter ToFilter(const ScriptFilter& filter);
ScriptFilter FromFilter(const b2Filter& filter);
// Frequency and damping ratio become stiffness and damping of the two bodies' masses.
b2MouseJointDef ToMouseJointDef(const ScriptMouseJointDef& def);
