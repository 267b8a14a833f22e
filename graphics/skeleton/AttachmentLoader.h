// Makes the attachments that the skeleton reader finds. The atlas loader finds each picture
// in an atlas; a host may supply its own loader to give attachments pictures of its own.
#pragma once

#include <memory>
#include <string>

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/MeshAttachment.h"
#include "graphics/skeleton/RegionAttachment.h"
#include "graphics/skeleton/Sequence.h"

namespace spine {

class Skin;

class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // A null result leaves the attachment out, unless getError() then holds a reason, which
    // fails the whole read. Given a sequence, a loader may store it in the attachment with every
    // frame's picture; otherwise the reader stores it without pictures.
    virtual std::unique_ptr<RegionAttachment> newRegionAttachment(Skin& skin, const std::string& name,
                                                                  const std::string& path,
                                                                  const Sequence* sequence) = 0;
    virtual std::unique_ptr<MeshAttachment> newMeshAttachment(Skin& skin, const std::string& name,
                                                              const std::string& path,
                                                              const Sequence* sequence) = 0;
    virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(Skin& skin,
                                                                            const std::string& name);
    virtual std::unique_ptr<PathAttachment> newPathAttachment(Skin& skin, const std::string& name);
    virtual std::unique_ptr<PointAttachment> newPointAttachment(Skin& skin, const std::string& name);
    virtual std::unique_ptr<ClippingAttachment> newClippingAttachment(Skin& skin, const std::string& name);
    // Called once the reader has filled an attachment in.
    virtual void configureAttachment(Attachment& attachment);
    const std::string& getError() const { return error_; }
    void clearError() { error_.clear(); }

protected:
    std::string error_;
};

class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const class Atlas& atlas) : atlas_(atlas) {}
    std::unique_ptr<RegionAttachment> newRegionAttachment(Skin& skin, const std::string& name,
                                                          const std::string& path,
                                                          const Sequence* sequence) override;
    std::unique_ptr<MeshAttachment> newMeshAttachment(Skin& skin, const std::string& name,
                                                      const std::string& path,
                                                      const Sequence* sequence) override;

private:
    class AtlasRegion* findRegion(const std::string& kind, const std::string& name,
                                  const std::string& regionName);
    class AtlasRegion* findRegions(const std::string& kind, const std::string& name, const std::string& path,
                                   const Sequence* sequence, Sequence& frames);
    const class Atlas& atlas_;
};

} // namespace spine
