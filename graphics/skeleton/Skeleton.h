// A posable instance of skeleton data: bones, slots, draw order, skin and constraints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Color.h"
#include "graphics/skeleton/IkConstraint.h"
#include "graphics/skeleton/PathConstraint.h"
#include "graphics/skeleton/Slot.h"
#include "graphics/skeleton/TransformConstraint.h"

namespace spine {

class Attachment;
class SkeletonData;
class Skin;

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return data_; }
    Bone* getRootBone() const { return bones.empty() ? nullptr : bones.front().get(); }
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    // World transforms of the active bones, then the active constraints in their order.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose(); // also the draw order

    Skin* getSkin() const { return skin_; }
    // Unknown names leave the skin as it is and return false; an empty name removes the skin.
    // Skin-required bones and constraints are active while a skin listing them is set.
    bool setSkin(const std::string& name);
    void setSkin(Skin* skin);
    // From the skin, else from the data's default skin; null when neither has it.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // An empty attachment name clears the slot. False when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    std::vector<std::unique_ptr<Bone>> bones;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<Slot*> drawOrder;
    std::vector<std::unique_ptr<IkConstraint>> ikConstraints;               // in the data's order
    std::vector<std::unique_ptr<TransformConstraint>> transformConstraints; // in the data's order
    std::vector<std::unique_ptr<PathConstraint>> pathConstraints;           // in the data's order
    Color color;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

private:
    struct ConstraintStep { // one of the three is set
        IkConstraint* ik;
        TransformConstraint* transform;
        PathConstraint* path;
        int order() const;
        bool active() const;
        void apply(Skeleton& skeleton) const;
    };
    void updateBonesBelow(const std::vector<Bone*>& moved);
    void updateActive();

    const SkeletonData& data_;
    Skin* skin_ = nullptr;
    std::vector<ConstraintStep> constraintOrder_;
    std::vector<char> movedBones_; // scratch of updateBonesBelow, kept between frames
};

} // namespace spine
