// Transform constraints. World ones move the bones' world matrices towards the target's;
// local ones move the bones' local pose values towards the target's local pose and rebuild
// the world transform from them. Either way absolute (towards) or relative (adding).
#include "graphics/skeleton/TransformConstraint.h"

#include <cmath>
#include <numbers>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Brings an angle into -pi to pi, so 3/2 pi becomes -pi/2. NaN or infinite input gives 0, meaning
// no turn.
float wrapRadians(float r) {
    r = std::remainder(r, 2 * pi);
    return std::isfinite(r) ? r : 0;
}

// Applies a turn of r radians in front of the matrix. The old a and b are copied first because the
// second row still needs them after the first row has been overwritten.
void transformConstraintTurn(Bone& bone, float r) {
    const float cs = std::cos(r), sn = std::sin(r), a = bone.a, b = bone.b;
    bone.a = cs * a - sn * bone.c, bone.b = cs * b - sn * bone.d;
    bone.c = sn * a + cs * bone.c, bone.d = sn * b + cs * bone.d;
}

} // namespace

// Bones are found by their index in the skeleton, so its bones must exist already. Only raw
// pointers and a reference to the data are kept, and both must outlive the constraint.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, const Skeleton& skeleton)
    : data_(data), target_(skeleton.bones[size_t(data.target->index)].get()) {
    for (const BoneData* bone : data.bones)
        bones_.push_back(skeleton.bones[size_t(bone->index)].get());
    // The mixes have no initialisers of their own, so this call gives them their first values.
    setToSetupPose();
}

void TransformConstraint::setToSetupPose() {
    mixRotate = data_.mixRotate, mixX = data_.mixX, mixY = data_.mixY;
    mixScaleX = data_.mixScaleX, mixScaleY = data_.mixScaleY, mixShearY = data_.mixShearY;
}

// Runs whatever `active` says; the flag is not read here or in the two methods chosen from.
void TransformConstraint::apply() const {
    if (data_.local)
        applyLocal();
    else
        applyWorld();
}

void TransformConstraint::applyLocal() const {
    const TransformConstraintData& k = data_;
    const Bone& t = *target_;
    for (Bone* bone : bones_) {
        // Works on copies, so the mixed result goes to the world transform without being written
        // to the bone's pose values here.
        float rotation = bone->rotation, x = bone->x, y = bone->y, scaleX = bone->scaleX,
              scaleY = bone->scaleY, shearY = bone->shearY;
        if (k.relative) {
            rotation += (t.rotation + k.offsetRotation) * mixRotate;
            x += (t.x + k.offsetX) * mixX;
            y += (t.y + k.offsetY) * mixY;
            // A target scale of 1 without offset leaves the bone alone; a target of 1.5 at mix 0.5
            // multiplies by 1.25.
            scaleX *= (t.scaleX - 1 + k.offsetScaleX) * mixScaleX + 1;
            scaleY *= (t.scaleY - 1 + k.offsetScaleY) * mixScaleY + 1;
            shearY += (t.shearY + k.offsetShearY) * mixShearY;
        } else {
            // Takes the shorter way round: from 170 to -170 is a change of 20, not -340.
            const float transformConstraintTurn =
                std::remainder(t.rotation + k.offsetRotation - rotation, 360.0f);
            if (std::isfinite(transformConstraintTurn)) rotation += transformConstraintTurn * mixRotate;
            x += (t.x + k.offsetX - x) * mixX;
            y += (t.y + k.offsetY - y) * mixY;
            scaleX += (t.scaleX + k.offsetScaleX - scaleX) * mixScaleX;
            scaleY += (t.scaleY + k.offsetScaleY - scaleY) * mixScaleY;
            shearY += (t.shearY + k.offsetShearY - shearY) * mixShearY;
        }
        bone->updateWorldTransform(x, y, rotation, scaleX, scaleY, bone->shearX, shearY);
    }
}

void TransformConstraint::applyWorld() const {
    const TransformConstraintData& k = data_;
    const float ta = target_->a, tb = target_->b, tc = target_->c, td = target_->d;
    // Converts degrees to radians and flips the sign when the target's matrix is mirrored
    // (determinant not above 0), so an offset of 90 becomes -pi/2 there.
    const float reflect = ta * td - tb * tc > 0 ? pi / 180 : -pi / 180;
    const float offsetRotation = k.offsetRotation * reflect, offsetShearY = k.offsetShearY * reflect;
    for (Bone* bone : bones_) {
        if (mixRotate != 0) {
            const float r = k.relative ? std::atan2(tc, ta) + offsetRotation
                                       : std::atan2(tc, ta) - std::atan2(bone->c, bone->a) + offsetRotation;
            // Wrapping comes before the mix: 3/2 pi at mix 0.5 turns by -pi/4, half of the shorter
            // way.
            transformConstraintTurn(*bone, wrapRadians(r) * mixRotate);
        }
        if (mixX != 0 || mixY != 0) {
            float tx, ty;
            // The offset is a point in the target's own space. Relative mode adds only the
            // distance from the target's position to that point; absolute mode moves the bone
            // towards the point.
            target_->localToWorld(k.offsetX, k.offsetY, tx, ty);
            if (k.relative) {
                bone->worldX += (tx - target_->worldX) * mixX;
                bone->worldY += (ty - target_->worldY) * mixY;
            } else {
                bone->worldX += (tx - bone->worldX) * mixX;
                bone->worldY += (ty - bone->worldY) * mixY;
            }
        }
        const float scales[2][2] = {{mixScaleX, k.offsetScaleX}, {mixScaleY, k.offsetScaleY}};
        for (int axis = 0; axis < 2; ++axis) {
            const float mixScale = scales[axis][0], offset = scales[axis][1];
            if (mixScale == 0) continue;
            float& p = axis == 0 ? bone->a : bone->b;
            float& q = axis == 0 ? bone->c : bone->d;
            const float targetScale = axis == 0 ? std::hypot(ta, tc) : std::hypot(tb, td);
            const float s = std::hypot(p, q);
            // For the absolute case, length 2 towards 4 at mix 0.5 gives a factor of 1.5 and so
            // length 3. An axis of length 0 is skipped, as it would be divided by.
            float factor;
            if (k.relative)
                factor = (targetScale - 1 + offset) * mixScale + 1;
            else if (s != 0)
                factor = (s + (targetScale - s + offset) * mixScale) / s;
            else
                continue;
            p *= factor, q *= factor;
        }
        // Comes last because it measures the bone's axes after the turn and scaling above.
        if (mixShearY > 0) {
            const float by = std::atan2(bone->d, bone->b);
            float r = std::atan2(td, tb) - std::atan2(tc, ta);
            // Relative mode measures how far the target's axes are from a right angle: 100 degrees
            // apart adds 10 before offset and mix. Absolute mode compares that angle with the
            // bone's own.
            r = k.relative ? wrapRadians(r - pi / 2 + offsetShearY)
                           : wrapRadians(r - (by - std::atan2(bone->c, bone->a))) + offsetShearY;
            // The length is taken before either component is overwritten, so the axis turns
            // without changing scale.
            const float angle = by + r * mixShearY, s = std::hypot(bone->b, bone->d);
            bone->b = std::cos(angle) * s, bone->d = std::sin(angle) * s;
        }
    }
}

} // namespace spine
