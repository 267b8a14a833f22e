// Turns one bone, or a chain of two, so that the chain's end reaches a target bone; may scale
// the bones when the target is out of reach (stretch) or too close (compress).
#pragma once

#include <vector>

namespace spine {

class Bone;
class Skeleton;
struct IkConstraintData;

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, const Skeleton& skeleton);
    const IkConstraintData& getData() const { return data_; }
    const std::vector<Bone*>& getBones() const { return bones_; }
    const Bone& getTarget() const { return *target_; }
    // Changes the bones' world transforms; their children are then updated by the skeleton.
    void apply() const;
    // The pose values back to the setup data's.
    void setToSetupPose();

    // Pose values, which constraint timelines key.
    float mix, softness;
    int bendDirection;
    bool compress, stretch;
    bool active = true; // false while the constraint needs a skin that is not set

private:
    void applyTwoBones(float targetX, float targetY) const;

    const IkConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
