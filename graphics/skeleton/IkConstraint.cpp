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

// One bone: scales its x axis (and y with uniform) to reach the target when it is too short
// (stretch) or too long (compress).
void stretchTo(Bone& bone, float tx, float ty, const IkConstraint& ik) {
    const float reach = ik.getData().bones.front()->length * std::hypot(bone.a, bone.c);
    const float distance = std::hypot(tx - bone.worldX, ty - bone.worldY);
    if (reach < 0.0001f) return;
    if (!((ik.compress && distance < reach) || (ik.stretch && distance > reach))) return;
    const float s = (distance / reach - 1) * ik.mix + 1;
    bone.a *= s, bone.c *= s;
    if (ik.getData().uniform) bone.b *= s, bone.d *= s;
}

} // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, const Skeleton& skeleton)
    : mix(data.mix), softness(data.softness), bendDirection(data.bendDirection), compress(data.compress),
      stretch(data.stretch), data_(data), target_(skeleton.bones[size_t(data.target->index)].get()) {
    for (const BoneData* bone : data.bones)
        bones_.push_back(skeleton.bones[size_t(bone->index)].get());
}

void IkConstraint::setToSetupPose() {
    mix = data_.mix, softness = data_.softness, bendDirection = data_.bendDirection;
    compress = data_.compress, stretch = data_.stretch;
}

void IkConstraint::apply() const {
    if (mix == 0) return;
    const float tx = target_->worldX, ty = target_->worldY;
    if (bones_.size() == 1) {
        aim(*bones_[0], tx, ty, mix);
        stretchTo(*bones_[0], tx, ty, *this);
        return;
    }
    applyTwoBones(tx, ty);
}

// The chain bends for a distance: the target's, or less near full reach when soft, held
// between folded (|l1 - l2|) and straight (l1 + l2). Where that distance falls short of the
// target's (stretch) or beyond it (compress), both bones scale by the ratio so the end reaches.
void IkConstraint::applyTwoBones(float tx, float ty) const {
    Bone& parent = *bones_[0];
    Bone& child = *bones_[1];
    const float l1 = std::hypot(child.worldX - parent.worldX, child.worldY - parent.worldY);
    const float l2 = child.getData().length * std::hypot(child.a, child.c);
    const float distance = std::hypot(tx - parent.worldX, ty - parent.worldY);
    float aimX = tx, aimY = ty, scale = 1;
    if (l1 > 0.0001f && distance > 0.0001f) {
        const float reach = l1 + l2, fold = std::abs(l1 - l2);
        // Softness is given in the parent's parent space; scaled to world units like l1.
        const Bone* above = parent.getParent();
        const float soft =
            softness * (above ? std::hypot(above->a, above->c) : std::abs(parent.getSkeleton().scaleX));
        float bent = distance;
        if (soft > 0 && distance > reach - soft)
            bent = reach - soft + soft * (1 - std::exp((reach - soft - distance) / soft));
        bent = std::clamp(bent, fold, reach);
        if ((stretch && distance > bent) || (compress && distance < bent)) scale = distance / bent;
        scale = (scale - 1) * mix + 1;
        // With the bones scaled, the bend is the one for the target's distance at their length.
        const float solved = std::clamp(scale == 1 || !(scale > 0) ? bent : distance / scale, fold, reach);
        aimX = parent.worldX + (tx - parent.worldX) * solved * scale / distance;
        aimY = parent.worldY + (ty - parent.worldY) * solved * scale / distance;
        const float cosine = (l1 * l1 + solved * solved - l2 * l2) / (2 * l1 * solved);
        const float inner = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * radDeg;
        // A positive bend turns the child counter-clockwise in the parent's own space; a
        // reflected parent (such as under a y-down root) turns the world the other way.
        const float handed = parent.a * parent.d - parent.b * parent.c < 0 ? -1.0f : 1.0f;
        const float toTarget = std::atan2(ty - parent.worldY, tx - parent.worldX) * radDeg;
        const float toChild = std::atan2(child.worldY - parent.worldY, child.worldX - parent.worldX) * radDeg;
        const float wanted = toTarget - bendDirection * handed * inner;
        parent.rotateWorld(wrapDegrees(wanted - toChild) * mix);
        if (scale != 1) {
            parent.a *= scale, parent.c *= scale;
            if (data_.uniform) parent.b *= scale, parent.d *= scale;
        }
    }
    child.updateWorldTransform();
    aim(child, aimX, aimY, mix);
    if (scale != 1) { // the child's reach as scaled, whatever it took over from the parent
        const float now = std::hypot(child.a, child.c) * child.getData().length;
        const float factor = now > 0.0001f ? l2 * scale / now : 1;
        child.a *= factor, child.c *= factor;
        if (data_.uniform) child.b *= factor, child.d *= factor;
    }
}

} // namespace spine
