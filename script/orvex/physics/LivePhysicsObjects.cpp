/*
 * Decides whether an address held by a script still belongs to the running physics world, by
 * walking the world's lists and comparing addresses. The address is not followed until it has been
 * found, so a stale one can be tested without reading freed memory. The Live functions pass each
 * answer to one helper that fails the script or hands the same pointer back, which lets callers
 * chain a call onto it. A check costs time in proportion to the list.
 */
#include "script/orvex/physics/LivePhysicsObjects.h"

#include "runtime/physics/EPhysicsSystem.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

template <class T> T* LiveOrFail(T* object, bool live) {
    // Callers use the returned pointer at once, so they rely on nullcheck_fail not returning.
    if (!object || !live) nullcheck_fail();
    return object;
}

// The world has no list of all fixtures, so each body's own list is searched.
bool IsLiveFixture(const b2Fixture* fixture) {
    b2World* world = FindPhysicsWorld();
    if (!fixture || !world) return false;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f == fixture) return true;
    return false;
}

// Edges are stored inside joints and are reachable only through the bodies they are linked to.
bool IsLiveJointEdge(const b2JointEdge* edge) {
    b2World* world = FindPhysicsWorld();
    if (!edge || !world) return false;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
            if (e == edge) return true;
    return false;
}

bool IsLiveContact(const b2Contact* contact) {
    b2World* world = FindPhysicsWorld();
    if (!contact || !world) return false;
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
        if (c == contact) return true;
    return false;
}

} // namespace

bool IsLiveBody(const b2Body* body) {
    b2World* world = FindPhysicsWorld();
    if (!body || !world) return false;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}

bool IsLiveJoint(const b2Joint* joint) {
    b2World* world = FindPhysicsWorld();
    if (!joint || !world) return false;
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext())
        if (j == joint) return true;
    return false;
}

b2World* LiveWorld(b2World* world) {
    // With no world running, a null argument equals the null found here; the null test in
    // LiveOrFail still rejects it.
    return LiveOrFail(world, world == FindPhysicsWorld());
}
b2Body* LiveBody(b2Body* body) {
    return LiveOrFail(body, IsLiveBody(body));
}
b2Fixture* LiveFixture(b2Fixture* fixture) {
    return LiveOrFail(fixture, IsLiveFixture(fixture));
}
b2Joint* LiveJoint(b2Joint* joint) {
    return LiveOrFail(joint, IsLiveJoint(joint));
}
b2JointEdge* LiveJointEdge(b2JointEdge* edge) {
    return LiveOrFail(edge, IsLiveJointEdge(edge));
}
b2Contact* LiveContact(b2Contact* contact) {
    return LiveOrFail(contact, IsLiveContact(contact));
}
