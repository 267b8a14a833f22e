// Moves bones' world transforms towards a target bone's, each property by its own mix.
#pragma once

#include <vector>

namespace spine {

class Bone;
class Skeleton;
struct TransformConstraintData;

class TransformConstraint {
public:
    TransformConstraint(const TransformConstraintData& data, const Skeleton& skeleton);
    const TransformConstraintData& getData() const { return data_; }
    const std::vector<Bone*>& getBones() const { return bones_; }
    const Bone& getTarget() const { return *target_; }
    void apply() const;
    // The mixes back to the setup data's.
    void setToSetupPose();

    // Pose values, which constraint timelines key.
    float mixRotate, mixX, mixY, mixScaleX, mixScaleY, mixShearY;
    bool active = true; // false while the constraint needs a skin that is not set

private:
    void applyLocal() const;
    void applyWorld() const;

    const TransformConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
