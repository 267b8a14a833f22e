// Places bones along the path attachment that a target slot shows: the first at the constraint's
// position, each next one further on by the spacing, turned along the path or towards the next.
#pragma once

#include <vector>

#include "graphics/skeleton/PathCurve.h"

namespace spine {

class Bone;
class Skeleton;
class Slot;
struct PathConstraintData;

class PathConstraint {
public:
    PathConstraint(const PathConstraintData& data, const Skeleton& skeleton);
    const PathConstraintData& getData() const { return data_; }
    const std::vector<Bone*>& getBones() const { return bones_; }
    const Slot& getTarget() const { return target_; }
    // Changes the bones' world transforms; their children are then updated by the skeleton.
    // Does nothing while the target slot shows no path.
    void apply();
    // The pose values back to the setup data's.
    void setToSetupPose();

    // Pose values, which path constraint timelines key.
    float position, spacing, mixRotate, mixX, mixY;
    bool active = true; // false while the constraint needs a skin that is not set

private:
    const PathConstraintData& data_;
    std::vector<Bone*> bones_;
    const Slot& target_;
    // Scratch kept between frames: the path's world vertices, the curve and the bones' spacings.
    std::vector<float> world_;
    std::vector<float> spacings_;
    PathCurve curve_;
};

} // namespace spine
