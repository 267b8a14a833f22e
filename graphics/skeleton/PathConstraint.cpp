// Path constraints in world space. Bones are placed in list order; a bone whose parent was
// placed before it is first updated from that parent, so partial mixes keep the hierarchy.
#include "graphics/skeleton/PathConstraint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

// Brings an angle into -pi..pi, so that a partial mix takes the shorter way round: 350 degrees
// becomes -10, and a mix of 0.5 then turns by -5. A value that is not finite becomes 0, which
// leaves the bone unturned.
float wrapPathTurn(float radians) {
    radians = std::remainder(radians, 2 * std::numbers::pi_v<float>);
    return std::isfinite(radians) ? radians : 0;
}

} // namespace

// Slots and bones are looked up by their data's index and kept by address, so the skeleton must
// have filled both lists before and must outlive the constraint.
PathConstraint::PathConstraint(const PathConstraintData& data, const Skeleton& skeleton)
    : data_(data), target_(*skeleton.slots[size_t(data.target->index)]) {
    for (const BoneData* bone : data.bones)
        bones_.push_back(skeleton.bones[size_t(bone->index)].get());
    // The pose values have no initialisers of their own; this call gives them their first values.
    setToSetupPose();
}

void PathConstraint::setToSetupPose() {
    position = data_.position, spacing = data_.spacing;
    mixRotate = data_.mixRotate, mixX = data_.mixX, mixY = data_.mixY;
}

void PathConstraint::apply() {
    const Attachment* shown = target_.getAttachment();
    // The type test is what makes the static_cast below valid.
    if (!shown || shown->getType() != AttachmentType::Path || bones_.empty()) return;
    if (mixRotate == 0 && mixX == 0 && mixY == 0) return;
    const auto& path = *static_cast<const PathAttachment*>(shown);
    world_.resize(size_t(path.worldVerticesLength));
    path.computeWorldVertices(target_, 0, path.worldVerticesLength, world_.data(), 0, 2);
    // worldVerticesLength counts floats, two for each vertex, hence the half.
    curve_.set(world_.data(), path.worldVerticesLength / 2, path.closed);
    if (curve_.empty()) return;
    const float total = curve_.length();

    // The setup length times the scale of the bone's world x axis.
    const auto worldLength = [](const Bone& bone) {
        return bone.getData().length * std::hypot(bone.a, bone.c);
    };
    // Lengths and spacings are taken before the placing loop, since that loop may stretch bones
    // and would change the later measurements.
    float lengthSum = 0;
    for (const Bone* bone : bones_)
        lengthSum += worldLength(*bone);
    spacings_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        switch (data_.spacingMode) {
        case SpacingMode::Length:
            spacings_[i] = worldLength(*bones_[i]) + spacing;
            break;
        case SpacingMode::Fixed:
            spacings_[i] = spacing;
            break;
        case SpacingMode::Percent:
            spacings_[i] = spacing * total;
            break;
        case SpacingMode::Proportional:
            // The gaps share spacing * total by bone length. With spacing 0.5 on a path of 200,
            // bones of 30 and 10 get 75 and 25. If all the bones have no length, the gaps are 0
            // and the division is avoided.
            spacings_[i] = lengthSum > 0 ? spacing * total * worldLength(*bones_[i]) / lengthSum : 0;
            break;
        }
    }

    // In percent mode a position of 0.25 on a path of 200 starts at 50; otherwise the position is
    // already a distance.
    float along = data_.positionMode == PositionMode::Percent ? position * total : position;
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = *bones_[i];
        const Bone* parent = bone.getParent();
        // Only the bones before this one in the list are searched. With any other parent the bone
        // keeps the world transform it came with, including what was done to it earlier.
        if (parent && std::find(bones_.begin(), bones_.begin() + long(i), parent) != bones_.begin() + long(i))
            bone.updateWorldTransform();
        float x, y, angle;
        curve_.pointAt(along, path.constantSpeed, x, y, angle);
        bone.worldX += (x - bone.worldX) * mixX;
        bone.worldY += (y - bone.worldY) * mixY;
        if (mixRotate != 0) {
            if (data_.rotateMode != RotateMode::Tangent) { // towards the next bone's place
                float nextX, nextY, nextAngle;
                // The direction is measured from where the bone now stands, after mixX and mixY,
                // so a bone moved only part of the way still points at the next place.
                curve_.pointAt(along + spacings_[i], path.constantSpeed, nextX, nextY, nextAngle);
                const float dx = nextX - bone.worldX, dy = nextY - bone.worldY;
                angle = std::atan2(dy, dx);
                const float reach = worldLength(bone);
                if (data_.rotateMode == RotateMode::ChainScale && reach > 0.0001f) {
                    // Only the x axis is scaled, by a mixed ratio: a gap of 60 for a reach of 40
                    // at mix 0.5 gives (1.5 - 1) * 0.5 + 1 = 1.25.
                    const float s = (std::hypot(dx, dy) / reach - 1) * mixRotate + 1;
                    bone.a *= s, bone.c *= s;
                }
            }
            // The offset turns the way the bone's own space does, mirrored when it is reflected.
            const float offset = data_.offsetRotation * std::numbers::pi_v<float> / 180 *
                                 (bone.a * bone.d - bone.b * bone.c < 0 ? -1.0f : 1.0f);
            const float turn = wrapPathTurn(angle + offset - std::atan2(bone.c, bone.a)) * mixRotate;
            bone.rotateWorld(turn * 180 / std::numbers::pi_v<float>);
        }
        // The last bone's spacing places no further bone; it serves only to find the point that
        // bone turns towards.
        along += spacings_[i];
    }
}

} // namespace spine
