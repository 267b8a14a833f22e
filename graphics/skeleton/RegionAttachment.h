// A picture drawn as one quad around a point of its bone.
#pragma once

#include <array>
#include <vector>

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/Sequence.h"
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

    Sequence sequence; // count 0: a single picture

    // Corners bottom-left, top-left, top-right, bottom-right in the bone's space, and their UVs,
    // of the region above; and of each sequence frame's picture.
    float offsets[8] = {};
    float uvs[8] = {};
    std::vector<std::array<float, 8>> frameOffsets, frameUVs;

    // Recomputes offsets and UVs from the fields above; call after changing any of them.
    void updateRegion();
    // Corners and UVs of the frame the slot shows.
    const float* getOffsets(const Slot& slot) const;
    const float* getUVs(const Slot& slot) const;
    void computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const;
    void computeWorldVertices(const Slot& slot, float* out, int offset, int stride) const;

private:
    void layOut(const TextureRegion& picture, float* cornerOffsets, float* cornerUVs) const;
    static void transform(const Bone& bone, const float* corners, float* out, int offset, int stride);
};

} // namespace spine
