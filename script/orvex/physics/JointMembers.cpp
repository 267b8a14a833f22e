// b2Joint, b2JointEdge and b2MouseJoint for scripts: reactions, bodies, anchors and lists, the
// edges that link bodies to their joints, and a mouse joint's target.
#include <box2d/b2_joint.h>
#include <box2d/b2_mouse_joint.h>

#include "script/orvex/physics/LivePhysicsObjects.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsDefinitions.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

using namespace physics_codes;

// Box2D turns the impulse of the last step into a force by multiplying it with invDt, the inverse
// of the step's length: at 60 steps a second pass 60, and an impulse of 0.5 reads as 30.
void JointGetReactionForce(b2Joint* j, ScriptVec2* result, float invDt) {
    *result = FromB2(LiveJoint(j)->GetReactionForce(invDt));
}
float JointGetReactionTorque(b2Joint* j, float invDt) {
    return LiveJoint(j)->GetReactionTorque(invDt);
}
// True only while both joined bodies are enabled; a joint has no switch of its own here.
bool JointIsActive(b2Joint* j) {
    return LiveJoint(j)->IsEnabled();
}
bool JointGetCollideConnected(b2Joint* j) {
    return LiveJoint(j)->GetCollideConnected();
}
int32_t JointType(b2Joint* j) {
    return LiveJoint(j)->GetType();
}
b2Body* JointBodyA(b2Joint* j) {
    return LiveJoint(j)->GetBodyA();
}
b2Body* JointBodyB(b2Joint* j) {
    return LiveJoint(j)->GetBodyB();
}
// The anchor is in world coordinates, so it moves along with the body.
void JointAnchorA(b2Joint* j, ScriptVec2* result) {
    *result = FromB2(LiveJoint(j)->GetAnchorA());
}
void JointAnchorB(b2Joint* j, ScriptVec2* result) {
    *result = FromB2(LiveJoint(j)->GetAnchorB());
}
// Follows the world's list of joints. The joints of one body are reached through its edges
// instead.
b2Joint* JointNext(b2Joint* j) {
    return LiveJoint(j)->GetNext();
}

// A joint has two edges, one in the list of each body it joins. For a joint between A and B, the
// edge found on A gives B here, and the edge found on B gives A.
b2Body* JointEdgeOtherBody(b2JointEdge* e) {
    return LiveJointEdge(e)->other;
}
b2Joint* JointEdgeJoint(b2JointEdge* e) {
    return LiveJointEdge(e)->joint;
}
// Null at the head of the body's list, as Next is null at its end.
b2JointEdge* JointEdgePrev(b2JointEdge* e) {
    return LiveJointEdge(e)->prev;
}
b2JointEdge* JointEdgeNext(b2JointEdge* e) {
    return LiveJointEdge(e)->next;
}

// Another kind of joint has no target to read or write.
b2MouseJoint* LiveMouseJoint(b2Joint* j) {
    // The type has to be tested before the cast below, which does no check of its own. LiveJoint
    // comes first because reading the type of a destroyed joint would read freed memory.
    if (LiveJoint(j)->GetType() != e_mouseJoint) nullcheck_fail();
    return static_cast<b2MouseJoint*>(j);
}
void MouseJointGetTarget(b2Joint* j, ScriptVec2* result) {
    *result = FromB2(LiveMouseJoint(j)->GetTarget());
}
// A target that differs from the current one also wakes the dragged body, body B, so it starts to
// follow without a separate call.
void MouseJointSetTarget(b2Joint* j, const ScriptVec2* target) {
    LiveMouseJoint(j)->SetTarget(ToB2(*target));
}

// The receiver is typed as a plain joint. The mouse joint natives take a b2Joint as well and
// narrow it themselves.
const NativeParam JointSelf[] = {{"this", kJoint}, {nullptr, 0}};
const NativeParam JointInvDt[] = {{"this", kJoint}, {"inv_dt", kFloat}, {nullptr, 0}};
const char* const JointInvDtNames[] = {"this", "inv_dt"};

// clang-format off
const NativeMethodRecord JointMethods[] = {
    {"GetReactionForce", 1, NativeCode(&JointGetReactionForce), kVec2, JointInvDt, 0, JointInvDtNames},
    {"GetReactionTorque", 1, NativeCode(&JointGetReactionTorque), kFloat, JointInvDt, 0, JointInvDtNames},
    {"IsActive", 1, NativeCode(&JointIsActive), kBool, JointSelf, 0, nullptr},
    {"GetCollideConnected", 1, NativeCode(&JointGetCollideConnected), kBool, JointSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativePropertyRecord JointProperties[] = {
    {"Type", 0, 1, NativeAddress(&JointType), nullptr, kJointType},
    {"BodyA", 0, 1, NativeAddress(&JointBodyA), nullptr, kBody},
    {"BodyB", 0, 1, NativeAddress(&JointBodyB), nullptr, kBody},
    {"AnchorA", 0, 1, NativeAddress(&JointAnchorA), nullptr, kVec2},
    {"AnchorB", 0, 1, NativeAddress(&JointAnchorB), nullptr, kVec2},
    {"Next", 0, 1, NativeAddress(&JointNext), nullptr, kJoint},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
const NativePropertyRecord JointEdgeProperties[] = {
    {"OtherBody", 0, 1, NativeAddress(&JointEdgeOtherBody), nullptr, kBody},
    {"Joint", 0, 1, NativeAddress(&JointEdgeJoint), nullptr, kJoint},
    {"Prev", 0, 1, NativeAddress(&JointEdgePrev), nullptr, kJointEdge},
    {"Next", 0, 1, NativeAddress(&JointEdgeNext), nullptr, kJointEdge},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// Only what a mouse joint adds is declared here; the members common to all joints are in
// JointProperties.
const NativePropertyRecord MouseJointProperties[] = {
    {"Target", 0, 1, NativeAddress(&MouseJointGetTarget), NativeAddress(&MouseJointSetTarget), kVec2},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

void AddJointMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, JointMethods, JointProperties, nullptr);
}

// An edge has fields but no methods, hence the null method table.
void AddJointEdgeMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, nullptr, JointEdgeProperties, nullptr);
}

void AddMouseJointMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, nullptr, MouseJointProperties, nullptr);
}
