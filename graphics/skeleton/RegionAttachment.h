// A picture drawn as one quad around a point of its bone.
#pragma once

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/TextureRegion.h"

namespace spine {

class AtlasRegion;
class Bone;

class RegionAttachment : public Attachment {
public:
    using Attachment::Attachment;
    AttachmentType getType() const override { return AttachmentType::Region; }

    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color;
    // The picture's place: copied from the atlas region, or filled by the host.
    TextureRegion region;
    AtlasRegion* atlasRegion = nullptr; // null when the host supplies the picture itself

    // Corners bottom-left, top-left, top-right, bottom-right in the bone's space, and their UVs.
    float offsets[8] = {};
    float uvs[8] = {};

    // Recomputes offsets and UVs from the fields above; call after changing any of them.
    void updateRegion();
    void computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const;
    void computeWorldVertices(const Slot& slot, float* out, int offset, int stride) const;
};

} // namespace spine
