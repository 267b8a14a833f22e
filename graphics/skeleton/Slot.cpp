// Slot pose and attachment changes.
#include "graphics/skeleton/Slot.h"

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

// Switches a slot's attachment and returns the slot to its setup pose, keeping the deform only
// while the old and new attachment share a timeline attachment. The constructor already looks up
// the setup attachment through the bone's skeleton, which must be able to answer by then.
const VertexAttachment* timelineOf(const Attachment* attachment) {
    if (!attachment) return nullptr;
    switch (attachment->getType()) {
    case AttachmentType::Mesh:
    case AttachmentType::BoundingBox:
    case AttachmentType::Path:
    case AttachmentType::Clipping:
        return static_cast<const VertexAttachment*>(attachment)->timelineAttachment;
    default:
        return nullptr;
    }
}

} // namespace

Slot::Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone) {
    setToSetupPose();
}

void Slot::setAttachment(Attachment* attachment) {
    if (attachment == attachment_) return;
    // Two attachments without a timeline attachment would compare equal as null, so the first test
    // clears the deform for them.
    if (!timelineOf(attachment) || timelineOf(attachment) != timelineOf(attachment_)) deform.clear();
    attachment_ = attachment;
    sequenceIndex = -1;
}

void Slot::setToSetupPose() {
    color = data_.color;
    darkColor = data_.darkColor;
    deform.clear();
    attachment_ = nullptr;
    sequenceIndex = -1;
    if (!data_.attachmentName.empty())
        setAttachment(bone_.getSkeleton().getAttachment(data_.index, data_.attachmentName));
}

} // namespace spine
