// A named set of attachments, each under its slot index and name; the skin owns them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/skeleton/Attachment.h"

namespace spine {

class Skeleton;
struct BoneData;
struct IkConstraintData;
struct PathConstraintData;
struct TransformConstraintData;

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

    // The skin-required bones and constraints this skin brings into the pose.
    std::vector<const BoneData*> bones;
    std::vector<const IkConstraintData*> ikConstraints;
    std::vector<const TransformConstraintData*> transformConstraints;
    std::vector<const PathConstraintData*> pathConstraints;

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

} // namespace spine
