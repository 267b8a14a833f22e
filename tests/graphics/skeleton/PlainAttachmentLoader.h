// An attachment loader that makes region and mesh attachments without pictures, for tests and
// the fuzz target that read skeletons without an atlas.
#pragma once

#include <memory>
#include <string>

#include "graphics/skeleton/SkeletonRuntime.h"

class PlainAttachmentLoader : public spine::AttachmentLoader {
public:
    std::unique_ptr<spine::RegionAttachment> newRegionAttachment(spine::Skin&, const std::string& name,
                                                                 const std::string&,
                                                                 const spine::Sequence*) override {
        return std::make_unique<spine::RegionAttachment>(name);
    }
    std::unique_ptr<spine::MeshAttachment> newMeshAttachment(spine::Skin&, const std::string& name,
                                                             const std::string&,
                                                             const spine::Sequence*) override {
        return std::make_unique<spine::MeshAttachment>(name);
    }
};
