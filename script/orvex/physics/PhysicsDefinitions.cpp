/*
 * Turns the fixed-layout structs that scripts fill into Box2D's own definition objects and its
 * filter back into the script's, one field at a time, so neither layout depends on the other. Each
 * conversion to Box2D starts from a default-constructed library object, so a field that is not
 * copied here keeps Box2D's default. The fixture conversion goes through the filter conversion,
 * and the mouse joint's also reads the masses of its bodies.
 */
#include "script/orvex/physics/PhysicsDefinitions.h"

b2BodyDef ToBodyDef(const ScriptBodyDef& def) {
    b2BodyDef out;
    // 1 is kinematic and 2 dynamic; 0 and a number out of range both become static.
    out.type = def.type == 1 ? b2_kinematicBody : def.type == 2 ? b2_dynamicBody : b2_staticBody;
    out.position = ToB2(def.position);
    out.angle = def.angle;
    out.linearVelocity = ToB2(def.linearVelocity);
    out.angularVelocity = def.angularVelocity;
    out.linearDamping = def.linearDamping;
    out.angularDamping = def.angularDamping;
    out.allowSleep = def.allowSleep;
    out.awake = def.awake;
    out.fixedRotation = def.fixedRotation;
    out.bullet = def.bullet;
    out.enabled = def.active;
    out.gravityScale = def.gravityScale;
    return out;
}

b2Filter ToFilter(const ScriptFilter& filter) {
    b2Filter out;
    out.categoryBits = filter.categoryBits;
    out.maskBits = filter.maskBits;
    out.groupIndex = filter.groupIndex;
    return out;
}

ScriptFilter FromFilter(const b2Filter& filter) {
    return {filter.categoryBits, filter.maskBits, filter.groupIndex};
}

b2FixtureDef ToFixtureDef(const ScriptFixtureDef& def) {
    b2FixtureDef out;
    // Only the pointer is passed on: Box2D clones the shape when the fixture is created, so it
    // must live until then.
    out.shape = def.shape;
    out.userData.pointer = reinterpret_cast<uintptr_t>(def.userData);
    out.friction = def.friction;
    out.restitution = def.restitution;
    out.density = def.density;
    out.isSensor = def.isSensor;
    out.filter = ToFilter(def.filter);
    return out;
}

b2MouseJointDef ToMouseJointDef(const ScriptMouseJointDef& def) {
    b2MouseJointDef out;
    out.userData.pointer = reinterpret_cast<uintptr_t>(def.base.userData);
    out.bodyA = def.base.bodyA;
    out.bodyB = def.base.bodyB;
    out.collideConnected = def.base.collideConnected;
    out.target = ToB2(def.target);
    out.maxForce = def.maxForce;
    // The formula reads both masses, so without both bodies the library's defaults stay. With a
    // static body and one of mass 2, 5 Hz gives a stiffness of about 1974.
    if (def.base.bodyA && def.base.bodyB)
        b2LinearStiffness(out.stiffness, out.damping, def.frequencyHz, def.dampingRatio, def.base.bodyA,
                          def.base.bodyB);
    return out;
}
