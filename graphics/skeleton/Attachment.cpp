// World positions of vertex attachments, plain or weighted, with the slot's deform.
#include "graphics/skeleton/Attachment.h"

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"

namespace spine {

void VertexAttachment::computeWorldVertices(const Slot& slot, int start, int count, float* out, int offset,
                                            int stride) const {
    const std::vector<float>& deform = slot.deform;
    const bool deformed = int(deform.size()) == deformLength() && !deform.empty();
    const int vertexCount = count / 2;
    if (!isWeighted()) {
        const Bone& bone = slot.getBone();
        const std::vector<float>& source = deformed ? deform : vertices;
        for (int k = 0; k < vertexCount; ++k) {
            const float vx = source[size_t(start + 2 * k)], vy = source[size_t(start + 2 * k + 1)];
            float* w = out + offset + k * stride;
            w[0] = vx * bone.a + vy * bone.b + bone.worldX;
            w[1] = vx * bone.c + vy * bone.d + bone.worldY;
        }
        return;
    }
    const auto& skeletonBones = slot.getBone().getSkeleton().bones;
    size_t v = 0, entry = 0; // position in bones, and bone entry over all vertices
    for (int i = 0; i < start; i += 2) {
        const int n = bones[v];
        v += size_t(n) + 1;
        entry += size_t(n);
    }
    for (int k = 0; k < vertexCount; ++k) {
        float wx = 0, wy = 0;
        const size_t end = v + 1 + size_t(bones[v]);
        for (++v; v < end; ++v, ++entry) {
            const Bone& bone = *skeletonBones[size_t(bones[v])];
            float vx = vertices[entry * 3], vy = vertices[entry * 3 + 1];
            const float weight = vertices[entry * 3 + 2];
            if (deformed) vx += deform[entry * 2], vy += deform[entry * 2 + 1];
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[offset + k * stride] = wx;
        out[offset + k * stride + 1] = wy;
    }
}

} // namespace spine
