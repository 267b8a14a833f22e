// A slot of a skeleton: the attachment it shows, its colour and the deform of that attachment.
#pragma once

#include <vector>

#include "graphics/skeleton/Color.h"

namespace spine {

class Attachment;
class Bone;
struct SlotData;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    const SlotData& getData() const { return data_; }
    Bone& getBone() const { return bone_; }
    Attachment* getAttachment() const { return attachment_; }
    // A new attachment drops the deform unless it shares its deform keys with the old one.
    void setAttachment(Attachment* attachment);
    void setToSetupPose();

    Color color;
    Color darkColor;
    // Deformed vertices of the attachment (positions, or offsets for weighted vertices); empty: none.
    std::vector<float> deform;
    // The sequence frame shown when the attachment is a picture sequence; -1: its setup frame.
    int sequenceIndex = -1;

private:
    const SlotData& data_;
    Bone& bone_;
    Attachment* attachment_ = nullptr;
};

} // namespace spine
