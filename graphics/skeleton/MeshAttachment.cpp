// Texture coordinates of meshes and the sharing of a parent mesh's layout by linked meshes.
#include "graphics/skeleton/MeshAttachment.h"

namespace spine {

void MeshAttachment::updateRegion() {
    uvs.resize(regionUVs.size());
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2)
        region.computeUV(regionUVs[i], regionUVs[i + 1], uvs[i], uvs[i + 1]);
}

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
