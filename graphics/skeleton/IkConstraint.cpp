// IK in world space: the angles come from the triangle of the two bone lengths and the
// distance to the target; the bones' world matrices are turned about their origins.
#include "graphics/skeleton/IkConstraint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

constexpr float radDeg = 180 / std::numbers::pi_v<float>;

float wrapDegrees(float degrees) {
    degrees = std::remainder(degrees, 360.0f);
    return std::isfinite(degrees) ? degrees : 0;
}

// Turns the bone so that its x axis points at (tx, ty), by mix of the needed angle.
void aim(Bone& bone, float tx, float ty, float mix) {
    const float wanted = std::atan2(ty - bone.worldY, tx - bone.worldX) * radDeg;
    bone.rotateWorld(wrapDegrees(wanted - std::atan2(bone.c, bone.a) * radDeg) * mix);
}

void stretchTo(Bone& bone, float tx, float ty, const IkConstraintData& data, float mix) {
    const float reach = data.bones.front()->length * std::hypot(bone.a, bone.c);
    const float distance = std::hypot(tx - bone.worldX, ty - bone.worldY);
    if (reach < 0.0001f) return;
    if (!((data.compress && distance < reach) || (data.stretch && distance > reach))) return;
    const float s = (distance / reach - 1) * mix + 1;
    bone.a *= s, bone.c *= s;
    if (data.uniform) bone.b *= s, bone.d *= s;
}

} // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, const Skeleton& skeleton)
    : mix(data.mix), bendDirection(data.bendDirection), data_(data),
      target_(skeleton.bones[size_t(data.target->index)].get()) {
    for (const BoneData* bone : data.bones)
        bones_.push_back(skeleton.bones[size_t(bone->index)].get());
}

void IkConstraint::apply() const {
    if (mix == 0) return;
    const float tx = target_->worldX, ty = target_->worldY;
    if (bones_.size() == 1) {
        aim(*bones_[0], tx, ty, mix);
        stretchTo(*bones_[0], tx, ty, data_, mix);
        return;
    }
    Bone& parent = *bones_[0];
    Bone& child = *bones_[1];
    const float l1 = std::hypot(child.worldX - parent.worldX, child.worldY - parent.worldY);
    const float l2 = child.getData().length * std::hypot(child.a, child.c);
    float distance = std::hypot(tx - parent.worldX, ty - parent.worldY);
    if (l1 > 0.0001f && distance > 0.0001f) {
        distance = std::clamp(distance, std::abs(l1 - l2), l1 + l2);
        const float cosine = (l1 * l1 + distance * distance - l2 * l2) / (2 * l1 * distance);
        const float inner = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * radDeg;
        // A positive bend turns the child counter-clockwise in the parent's own space; a
        // reflected parent (such as under a y-down root) turns the world the other way.
        const float handed = parent.a * parent.d - parent.b * parent.c < 0 ? -1.0f : 1.0f;
        const float toTarget = std::atan2(ty - parent.worldY, tx - parent.worldX) * radDeg;
        const float toChild = std::atan2(child.worldY - parent.worldY, child.worldX - parent.worldX) * radDeg;
        const float wanted = toTarget - bendDirection * handed * inner;
        parent.rotateWorld(wrapDegrees(wanted - toChild) * mix);
    }
    child.updateWorldTransform();
    aim(child, tx, ty, mix);
}

} // namespace spine
