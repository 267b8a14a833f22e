// The plain attachment kinds, and atlas lookups of region and mesh pictures.
#include "graphics/skeleton/AttachmentLoader.h"

#include "graphics/skeleton/Atlas.h"

namespace spine {

std::string Sequence::pathOf(const std::string& basePath, int i) const {
    std::string number = std::to_string(start + i);
    if (int(number.size()) < digits) number.insert(0, size_t(digits) - number.size(), '0');
    return basePath + number;
}

std::unique_ptr<BoundingBoxAttachment> AttachmentLoader::newBoundingBoxAttachment(Skin&,
                                                                                  const std::string& name) {
    return std::make_unique<BoundingBoxAttachment>(name);
}

std::unique_ptr<PathAttachment> AttachmentLoader::newPathAttachment(Skin&, const std::string& name) {
    return std::make_unique<PathAttachment>(name);
}

std::unique_ptr<PointAttachment> AttachmentLoader::newPointAttachment(Skin&, const std::string& name) {
    return std::make_unique<PointAttachment>(name);
}

std::unique_ptr<ClippingAttachment> AttachmentLoader::newClippingAttachment(Skin&, const std::string& name) {
    return std::make_unique<ClippingAttachment>(name);
}

void AttachmentLoader::configureAttachment(Attachment&) {}

AtlasRegion* AtlasAttachmentLoader::findRegion(const std::string& kind, const std::string& name,
                                               const std::string& path, const Sequence* sequence) {
    const std::string regionName = sequence ? sequence->pathOf(path, sequence->setupIndex) : path;
    AtlasRegion* region = atlas_.findRegion(regionName);
    if (!region)
        error_ = "skeleton: region '" + regionName + "' not found in atlas for " + kind + " attachment '" +
                 name + "'";
    return region;
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(Skin&, const std::string& name,
                                                                             const std::string& path,
                                                                             const Sequence* sequence) {
    AtlasRegion* region = findRegion("region", name, path, sequence);
    if (!region) return nullptr;
    auto attachment = std::make_unique<RegionAttachment>(name);
    attachment->region = *region;
    attachment->atlasRegion = region;
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(Skin&, const std::string& name,
                                                                         const std::string& path,
                                                                         const Sequence* sequence) {
    AtlasRegion* region = findRegion("mesh", name, path, sequence);
    if (!region) return nullptr;
    auto attachment = std::make_unique<MeshAttachment>(name);
    attachment->region = *region;
    attachment->atlasRegion = region;
    return attachment;
}

} // namespace spine
