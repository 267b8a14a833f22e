// The plain attachment kinds, and atlas lookups of region and mesh pictures.
#include "graphics/skeleton/AttachmentLoader.h"

#include "graphics/skeleton/Atlas.h"

namespace spine {

// Creates attachments for the skeleton reader: the plain kinds carry just their name, while the
// atlas loader also gives regions and meshes their pictures. Both of its methods go through
// findRegions, which looks up a single region or each frame of a sequence with findRegion. A
// failed lookup leaves a message in error_ and travels up as null, which together fail the whole
// read.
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

// Does nothing by default; a derived loader can override it to finish an attachment.
void AttachmentLoader::configureAttachment(Attachment&) {}

AtlasRegion* AtlasAttachmentLoader::findRegion(const std::string& kind, const std::string& name,
                                               const std::string& regionName) {
    AtlasRegion* region = atlas_.findRegion(regionName);
    // A later successful lookup does not erase the message; that takes clearError.
    if (!region)
        error_ = "skeleton: region '" + regionName + "' not found in atlas for " + kind + " attachment '" +
                 name + "'";
    return region;
}

// The setup frame's region, after every frame of a sequence has been found.
AtlasRegion* AtlasAttachmentLoader::findRegions(const std::string& kind, const std::string& name,
                                                const std::string& path, const Sequence* sequence,
                                                Sequence& frames) {
    if (!sequence) return findRegion(kind, name, path);
    frames = *sequence;
    // The copy brings the sequence's settings along; its picture lists are emptied so that frame i
    // lands at index i in both.
    frames.regions.clear();
    frames.atlasRegions.clear();
    for (int i = 0; i < sequence->count; ++i) {
        AtlasRegion* region = findRegion(kind, name, sequence->pathOf(path, i));
        // One missing frame gives up the whole attachment, since the callers return null and
        // discard what was gathered.
        if (!region) return nullptr;
        frames.regions.push_back(*region);
        frames.atlasRegions.push_back(region);
    }
    // Relies on setupIndex lying within 0 and count - 1.
    return frames.atlasRegions[size_t(sequence->setupIndex)];
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(Skin&, const std::string& name,
                                                                             const std::string& path,
                                                                             const Sequence* sequence) {
    auto attachment = std::make_unique<RegionAttachment>(name);
    // The attachment's own sequence is passed as the output, so the frames are stored in place;
    // without a sequence it stays untouched.
    AtlasRegion* region = findRegions("region", name, path, sequence, attachment->sequence);
    if (!region) return nullptr;
    attachment->region = *region;
    // Points at a region owned by the atlas, so it can be used only while the atlas lives.
    attachment->atlasRegion = region;
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(Skin&, const std::string& name,
                                                                         const std::string& path,
                                                                         const Sequence* sequence) {
    auto attachment = std::make_unique<MeshAttachment>(name);
    AtlasRegion* region = findRegions("mesh", name, path, sequence, attachment->sequence);
    // As for regions, null here drops the half-built mesh and leaves the reason in error_.
    if (!region) return nullptr;
    attachment->region = *region;
    attachment->atlasRegion = region;
    return attachment;
}

} // namespace spine
