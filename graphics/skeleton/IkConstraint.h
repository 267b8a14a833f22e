// Turns one bone, or a chain of two, so that the chain's end reaches a target bone.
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
    // Changes the bones' world transforms; their children are then updated by the skeleton.
    void apply() const;

    float mix;
    int bendDirection;

private:
    const IkConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
