// A picture drawn as triangles over vertices that follow one or more bones.
#pragma once

#include <cstdint>

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/Sequence.h"
#include "graphics/skeleton/TextureRegion.h"

namespace spine {

class AtlasRegion;

class MeshAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::Mesh; }

    std::string path;
    Color color;
    float width = 0, height = 0;
    std::vector<float> regionUVs;             // per vertex, fractions of the untrimmed picture
    std::vector<float> uvs;                   // texture coordinates, from updateRegion
    Sequence sequence;                        // count 0: a single picture
    std::vector<std::vector<float>> frameUVs; // texture coordinates of each sequence frame
    std::vector<uint16_t> triangles;          // vertex indices, three per triangle
    int hullLength = 0;
    TextureRegion region;
    AtlasRegion* atlasRegion = nullptr;
    const MeshAttachment* parentMesh = nullptr; // set for a linked mesh

    void updateRegion();
    // Texture coordinates of the frame the slot shows.
    const std::vector<float>& getUVs(const Slot& slot) const;
    // A linked mesh takes its parent's vertices, weights, UV layout and triangles.
    void setParentMesh(const MeshAttachment& parent);
};

} // namespace spine
