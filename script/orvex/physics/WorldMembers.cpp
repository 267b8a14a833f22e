// b2World for scripts: the entity physics' world (null while there is none), bodies and joints
// made and destroyed, queries and ray casts through script callbacks, and the world's settings.
#include <box2d/b2_world.h>

#include "runtime/entities/EntityComponents.h"
#include "runtime/physics/EPhysicsSystem.h"
#include "platform/MessageLog.h"
#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsCallbackAdapters.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

using namespace physics_codes;

// Looked up anew on each read, so a script that reads Instance again after the world was replaced
// gets the current one. Null is a normal answer here, hence no LiveWorld check.
b2World* WorldInstance() {
    return FindPhysicsWorld();
}

// Unlike the callbacks of the query and the ray cast, a null filter is accepted: it is passed on
// and brings back the default filter.
void WorldSetContactFilter(b2World* world, void* filter) {
    SetScriptContactFilter(*LiveWorld(world), filter);
}

// The converted definition can live on the stack because Box2D reads it during CreateBody and
// keeps no pointer to it. Box2D makes no body while the world is locked.
b2Body* WorldCreateBody(b2World* world, const ScriptBodyDef* def) {
    const b2BodyDef converted = ToBodyDef(*def);
    return LiveWorld(world)->CreateBody(&converted);
}

// An entity's body leaves its component first, so the entity never reaches the destroyed body.
void WorldDestroyBody(b2World* world, b2Body* body) {
    // Both calls are made for their checks; their results are dropped and the plain pointers used
    // below.
    LiveWorld(world);
    LiveBody(body);
    // Tested before the component is touched: Box2D destroys nothing in a locked world, so
    // clearing the component first would leave a living body that its entity has lost.
    if (world->IsLocked()) return;
    // A body made by a script has no entity, so there may be no component to clear. Destroying the
    // body also destroys its fixtures, joints and contacts, and pointers to those die with it.
    if (EPhysicsBody* component = GetPhysicsBodyComponent(body)) component->body = nullptr;
    world->DestroyBody(body);
}

// A base definition carries no joint's own fields: only a mouse joint is made, read with the
// mouse-joint layout its type names (the layout begins with the base's), between two live bodies.
b2Joint* WorldCreateJoint(b2World* world, const ScriptJointDef* def) {
    LiveWorld(world);
    // The type is tested first, so the bodies are looked at only for a mouse joint. Another type
    // and a dead body end alike: the same log line and a null joint, with the script running on.
    if (def->type != e_mouseJoint || !IsLiveBody(def->bodyA) || !IsLiveBody(def->bodyB)) {
        QEL_LOG(LOG_ERROR, u"joint of type %d cannot be made from a joint definition", def->type);
        return nullptr;
    }
    // The cast depends on the type test above. The base definition is 40 bytes and the mouse
    // joint's target starts at offset 40, so for another type this would read past the end of the
    // struct.
    const b2MouseJointDef converted = ToMouseJointDef(*reinterpret_cast<const ScriptMouseJointDef*>(def));
    return world->CreateJoint(&converted);
}

// In a locked world Box2D returns without destroying anything, so the joint then outlives this
// call.
void WorldDestroyJoint(b2World* world, b2Joint* joint) {
    LiveWorld(world)->DestroyJoint(LiveJoint(joint));
}

// Matters when AutoClearForces is off; otherwise Box2D clears the forces itself at the end of each
// step.
void WorldClearForces(b2World* world) {
    LiveWorld(world)->ClearForces();
}
// Draws nothing unless a debug drawer has been set on the world.
void WorldDrawDebugData(b2World* world) {
    LiveWorld(world)->DebugDraw();
}

void WorldQueryAABB(b2World* world, void* callback, const ScriptAABB* box) {
    LiveWorld(world);
    // Null is turned away before the adapter exists, so the failure belongs to this call and not
    // to a fixture reported halfway through the query.
    if (!callback) nullcheck_fail();
    // The adapter may live on the stack because QueryAABB makes its reports before it returns and
    // keeps no pointer to it.
    ScriptQueryCallback adapter(callback);
    b2AABB aabb;
    aabb.lowerBound = ToB2(box->lowerBound);
    aabb.upperBound = ToB2(box->upperBound);
    // Box2D compares the box with the enlarged boxes of its tree, so a reported fixture may not
    // touch the given box. A false result ends the query, and so does a failure in the script, as
    // it counts as false.
    world->QueryAABB(&adapter, aabb);
}

void WorldRayCast(b2World* world, void* callback, const ScriptVec2* point1, const ScriptVec2* point2) {
    LiveWorld(world);
    if (!callback) nullcheck_fail();
    ScriptRayCastCallback adapter(callback);
    // Box2D requires a ray of some length.
    if (point1->x == point2->x && point1->y == point2->y) return;
    // The callback's result steers the ray: 0 ends it, the given fraction shortens it to this hit,
    // 1 goes on at full length and -1 skips the fixture. A failing script yields 0 and so ends the
    // ray.
    world->RayCast(&adapter, ToB2(*point1), ToB2(*point2));
}

// The new origin is subtracted from the positions: with an origin of (100, 0), a body at (105, 20)
// moves to (5, 20). Box2D ignores the call while the world is locked.
void WorldShiftOrigin(b2World* world, const ScriptVec2* origin) {
    LiveWorld(world)->ShiftOrigin(ToB2(*origin));
}

// This and the next two return the head of a linked list, null when it is empty; the other
// elements follow through each element's own next pointer. Box2D puts new ones at the front, so
// the newest comes first.
b2Body* WorldBodyList(b2World* world) {
    return LiveWorld(world)->GetBodyList();
}
b2Joint* WorldJointList(b2World* world) {
    return LiveWorld(world)->GetJointList();
}
// Holds a contact as soon as the enlarged boxes of two fixtures overlap, so a listed contact need
// not be touching.
b2Contact* WorldContactList(b2World* world) {
    return LiveWorld(world)->GetContactList();
}

bool WorldGetAllowSleeping(b2World* w) {
    return LiveWorld(w)->GetAllowSleeping();
}
// Turning sleep off also wakes the bodies that are asleep.
void WorldSetAllowSleeping(b2World* w, bool on) {
    LiveWorld(w)->SetAllowSleeping(on);
}
bool WorldGetWarmStarting(b2World* w) {
    return LiveWorld(w)->GetWarmStarting();
}
void WorldSetWarmStarting(b2World* w, bool on) {
    LiveWorld(w)->SetWarmStarting(on);
}
bool WorldGetContinuousPhysics(b2World* w) {
    return LiveWorld(w)->GetContinuousPhysics();
}
void WorldSetContinuousPhysics(b2World* w, bool on) {
    LiveWorld(w)->SetContinuousPhysics(on);
}
bool WorldGetSubStepping(b2World* w) {
    return LiveWorld(w)->GetSubStepping();
}
// With sub-stepping on, a step handles one time-of-impact event and leaves the rest to the next
// steps.
void WorldSetSubStepping(b2World* w, bool on) {
    LiveWorld(w)->SetSubStepping(on);
}
bool WorldGetAutoClearForces(b2World* w) {
    return LiveWorld(w)->GetAutoClearForces();
}
void WorldSetAutoClearForces(b2World* w, bool on) {
    LiveWorld(w)->SetAutoClearForces(on);
}
// Counts shape children in the broad phase, not fixtures: a chain of four edges counts as four,
// and a disabled body adds none.
int32_t WorldProxyCount(b2World* w) {
    return LiveWorld(w)->GetProxyCount();
}
int32_t WorldBodyCount(b2World* w) {
    return LiveWorld(w)->GetBodyCount();
}
int32_t WorldJointCount(b2World* w) {
    return LiveWorld(w)->GetJointCount();
}
int32_t WorldContactCount(b2World* w) {
    return LiveWorld(w)->GetContactCount();
}
int32_t WorldTreeHeight(b2World* w) {
    return LiveWorld(w)->GetTreeHeight();
}
int32_t WorldTreeBalance(b2World* w) {
    return LiveWorld(w)->GetTreeBalance();
}
// Sum of the node perimeters divided by the root's: at least 1 for a filled tree, where lower is
// better, and 0 for an empty one.
float WorldTreeQuality(b2World* w) {
    return LiveWorld(w)->GetTreeQuality();
}
// A vector is handed back through memory the caller provides, not as a return value; a getter for
// another struct must take the same form to fit its record.
void WorldGetGravity(b2World* w, ScriptVec2* result) {
    *result = FromB2(LiveWorld(w)->GetGravity());
}
void WorldSetGravity(b2World* w, const ScriptVec2* gravity) {
    LiveWorld(w)->SetGravity(ToB2(*gravity));
}
bool WorldLocked(b2World* w) {
    return LiveWorld(w)->IsLocked();
}

// Each list starts with the object itself, follows the order of the C++ function's parameters and
// ends with a null row. Struct types such as kVec2 and kAABB arrive as pointers in those
// functions.
const NativeParam WorldSelf[] = {{"this", kWorld}, {nullptr, 0}};
const NativeParam WorldFilter[] = {{"this", kWorld}, {"filter", kContactFilter}, {nullptr, 0}};
const NativeParam WorldBodyDef[] = {{"this", kWorld}, {"def", kBodyDef}, {nullptr, 0}};
const NativeParam WorldBody[] = {{"this", kWorld}, {"body", kBody}, {nullptr, 0}};
const NativeParam WorldJointDef[] = {{"this", kWorld}, {"def", kJointDef}, {nullptr, 0}};
const NativeParam WorldJoint[] = {{"this", kWorld}, {"joint", kJoint}, {nullptr, 0}};
const NativeParam WorldQuery[] = {{"this", kWorld}, {"callback", kQueryCallback}, {"aabb", kAABB}, {nullptr, 0}};
const NativeParam WorldRay[] = {{"this", kWorld}, {"callback", kRayCastCallback}, {"point1", kVec2},
                                {"point2", kVec2}, {nullptr, 0}};
const NativeParam WorldOrigin[] = {{"this", kWorld}, {"newOrigin", kVec2}, {nullptr, 0}};
// The same names again, in the same order but with no closing row: WorldRayNames has four entries
// where WorldRay has five. Methods that take just the object pass null instead.
const char* const WorldFilterNames[] = {"this", "filter"};
const char* const WorldDefNames[] = {"this", "def"};
const char* const WorldBodyNames[] = {"this", "body"};
const char* const WorldJointNames[] = {"this", "joint"};
const char* const WorldQueryNames[] = {"this", "callback", "aabb"};
const char* const WorldRayNames[] = {"this", "callback", "point1", "point2"};
const char* const WorldOriginNames[] = {"this", "newOrigin"};

// clang-format off
const NativeMethodRecord WorldMethods[] = {
    {"SetContactFilter", 1, NativeCode(&WorldSetContactFilter), kVoid, WorldFilter, 0, WorldFilterNames},
    {"CreateBody", 1, NativeCode(&WorldCreateBody), kBody, WorldBodyDef, 0, WorldDefNames},
    {"DestroyBody", 1, NativeCode(&WorldDestroyBody), kVoid, WorldBody, 0, WorldBodyNames},
    {"CreateJoint", 1, NativeCode(&WorldCreateJoint), kJoint, WorldJointDef, 0, WorldDefNames},
    {"DestroyJoint", 1, NativeCode(&WorldDestroyJoint), kVoid, WorldJoint, 0, WorldJointNames},
    {"ClearForces", 1, NativeCode(&WorldClearForces), kVoid, WorldSelf, 0, nullptr},
    {"DrawDebugData", 1, NativeCode(&WorldDrawDebugData), kVoid, WorldSelf, 0, nullptr},
    {"QueryAABB", 1, NativeCode(&WorldQueryAABB), kVoid, WorldQuery, 0, WorldQueryNames},
    {"RayCast", 1, NativeCode(&WorldRayCast), kVoid, WorldRay, 0, WorldRayNames},
    {"ShiftOrigin", 1, NativeCode(&WorldShiftOrigin), kVoid, WorldOrigin, 0, WorldOriginNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// A null setter makes a property read-only. NativeAddress hides the function's type, so the
// compiler can't compare it with the type code in the row: change a getter's type and its code
// together. Instance is the one row whose getter takes no object, and its two flags are swapped to
// match.
const NativePropertyRecord WorldProperties[] = {
    {"Instance", 1, 0, NativeAddress(&WorldInstance), nullptr, kWorld},
    {"BodyList", 0, 1, NativeAddress(&WorldBodyList), nullptr, kBody},
    {"JointList", 0, 1, NativeAddress(&WorldJointList), nullptr, kJoint},
    {"ContactList", 0, 1, NativeAddress(&WorldContactList), nullptr, kContact},
    {"AllowSleeping", 0, 1, NativeAddress(&WorldGetAllowSleeping), NativeAddress(&WorldSetAllowSleeping), kBool},
    {"WarmStarting", 0, 1, NativeAddress(&WorldGetWarmStarting), NativeAddress(&WorldSetWarmStarting), kBool},
    {"ContinuousPhysics", 0, 1, NativeAddress(&WorldGetContinuousPhysics), NativeAddress(&WorldSetContinuousPhysics), kBool},
    {"SubStepping", 0, 1, NativeAddress(&WorldGetSubStepping), NativeAddress(&WorldSetSubStepping), kBool},
    {"AutoClearForces", 0, 1, NativeAddress(&WorldGetAutoClearForces), NativeAddress(&WorldSetAutoClearForces), kBool},
    {"ProxyCount", 0, 1, NativeAddress(&WorldProxyCount), nullptr, kInt},
    {"BodyCount", 0, 1, NativeAddress(&WorldBodyCount), nullptr, kInt},
    {"JointCount", 0, 1, NativeAddress(&WorldJointCount), nullptr, kInt},
    {"ContactCount", 0, 1, NativeAddress(&WorldContactCount), nullptr, kInt},
    {"TreeHeight", 0, 1, NativeAddress(&WorldTreeHeight), nullptr, kInt},
    {"TreeBalance", 0, 1, NativeAddress(&WorldTreeBalance), nullptr, kInt},
    {"TreeQuality", 0, 1, NativeAddress(&WorldTreeQuality), nullptr, kFloat},
    {"Gravity", 0, 1, NativeAddress(&WorldGetGravity), NativeAddress(&WorldSetGravity), kVec2},
    {"Locked", 0, 1, NativeAddress(&WorldLocked), nullptr, kBool},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

// The tables have static storage, so their addresses stay good for as long as the program runs.
void AddWorldMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, WorldMethods, WorldProperties, nullptr);
}
