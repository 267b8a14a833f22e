// Texture coordinates of meshes and the sharing of a parent mesh's layout by linked meshes.
#include "graphics/skeleton/MeshAttachment.h"

#include "graphics/skeleton/Slot.h"

namespace spine {

namespace {

// Values are read as u, v pairs. The test on i + 1 passes over an odd last value instead of
// reading past the end.
void mapUVs(const TextureRegion& picture, const std::vector<float>& fractions, std::vector<float>& out) {
    out.resize(fractions.size());
    for (size_t i = 0; i + 1 < fractions.size(); i += 2)
        picture.computeUV(fractions[i], fractions[i + 1], out[i], out[i + 1]);
}

} // namespace

void MeshAttachment::updateRegion() {
    mapUVs(region, regionUVs, uvs);
    // Kept at the same indices as sequence.regions, so getUVs can use the result of frameOf
    // directly.
    frameUVs.resize(sequence.regions.size());
    for (size_t i = 0; i < sequence.regions.size(); ++i)
        mapUVs(sequence.regions[i], regionUVs, frameUVs[i]);
}

const std::vector<float>& MeshAttachment::getUVs(const Slot& slot) const {
    const int frame = sequence.frameOf(slot.sequenceIndex);
    return frame < 0 ? uvs : frameUVs[size_t(frame)];
}

// The layout is copied, so later changes to the parent reach this mesh only through another call.
// updateRegion comes last because it maps the new regionUVs through this mesh's own pictures.
void MeshAttachment::setParentMesh(const MeshAttachment& parent) {
    parentMesh = &parent;
    bones = parent.bones;
    vertices = parent.vertices;
    worldVerticesLength = parent.worldVerticesLength;
    regionUVs = parent.regionUVs;
    triangles = parent.triangles;
    hullLength = parent.hullLength;
    updateRegion();
}

} // namespace spine
