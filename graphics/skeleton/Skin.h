// A named set of attachments, each under its slot index and name; the skin owns them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "graphics/skeleton/Attachment.h"

namespace spine {

class Skeleton;

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }

    void setAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& getAttachments() const {
        return attachments_;
    }
    // After a skin change: every slot showing an attachment of the old skin shows this skin's
    // attachment of the same name instead, when this skin has one.
    void attachAll(Skeleton& skeleton, const Skin& oldSkin) const;

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

} // namespace spine
