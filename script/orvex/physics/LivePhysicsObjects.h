// The Box2D objects scripts hold are raw addresses that Box2D may have destroyed since (the
// engine destroys bodies too). Each native checks its receiver against the running world's own
// lists first: a null or no longer listed object fails the script as a null check.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

b2World* LiveWorld(b2World* world);
b2Body* LiveBody(b2Body* body);
b2Fixture* LiveFixture(b2Fixture* fixture);
b2Joint* LiveJoint(b2Joint* joint);
b2JointEdge* LiveJointEdge(b2JointEdge* edge);
b2Contact* LiveContact(b2Contact* contact);
// The same tests without the failure.
bool IsLiveBody(const b2Body* body);
bool IsLiveJoint(const b2Joint* joint);
