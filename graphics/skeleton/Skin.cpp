// Skin attachments by slot and name.
#include "graphics/skeleton/Skin.h"

#include "graphics/skeleton/Skeleton.h"

namespace spine {

// Keeps attachments in a map by slot index and name, and on a skin change walks the old skin's
// entries to replace what the slots show.
void Skin::setAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    // Storing under a key already taken destroys the attachment held there, so no slot may still
    // point to it.
    attachments_[{slotIndex, name}] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    const auto found = attachments_.find({slotIndex, name});
    return found == attachments_.end() ? nullptr : found->second.get();
}

void Skin::attachAll(Skeleton& skeleton, const Skin& oldSkin) const {
    for (const auto& [key, attachment] : oldSkin.attachments_) {
        Slot& slot = *skeleton.slots[size_t(key.first)];
        if (slot.getAttachment() != attachment.get()) continue;
        if (Attachment* replacement = getAttachment(key.first, key.second)) slot.setAttachment(replacement);
    }
}

} // namespace spine
