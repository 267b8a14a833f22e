// World positions of vertex attachments, plain or weighted, with the slot's deform.
#include "graphics/skeleton/Attachment.h"

#include <type_traits>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Skeleton.h"

namespace spine {

void VertexAttachment::computeWorldVertices(const Slot& slot, int start, int count, float* out, int offset,
                                            int stride) const {
    const std::vector<float>& deform = slot.deform;
    const bool deformed = int(deform.size()) == deformLength() && !deform.empty();
    const int vertexCount = count / 2;
    if (!isWeighted()) {
        // Copied, as the output could alias the bone for all the compiler knows.
        const Bone& bone = slot.getBone();
        const float a = bone.a, b = bone.b, c = bone.c, d = bone.d, x = bone.worldX, y = bone.worldY;
        const float* source = (deformed ? deform : vertices).data() + start;
        for (int k = 0; k < vertexCount; ++k) {
            const float vx = source[2 * k], vy = source[2 * k + 1];
            float* w = out + offset + k * stride;
            w[0] = vx * a + vy * b + x;
            w[1] = vx * c + vy * d + y;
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
    const int* boneIndices = bones.data() + v;
    const float* entries = vertices.data() + entry * 3;
    const std::unique_ptr<Bone>* boneList = skeletonBones.data();
    // Two copies of the loop, so that the undeformed one carries no test per bone entry.
    const auto weigh = [&](auto withOffsets, const float* offsets) {
        for (int k = 0; k < vertexCount; ++k) {
            float wx = 0, wy = 0;
            for (int n = *boneIndices++; n > 0; --n, entries += 3) {
                const Bone& bone = *boneList[*boneIndices++];
                float vx = entries[0], vy = entries[1];
                if constexpr (withOffsets) vx += offsets[0], vy += offsets[1], offsets += 2;
                wx += (vx * bone.a + vy * bone.b + bone.worldX) * entries[2];
                wy += (vx * bone.c + vy * bone.d + bone.worldY) * entries[2];
            }
            out[offset + k * stride] = wx;
            out[offset + k * stride + 1] = wy;
        }
    };
    if (deformed)
        weigh(std::true_type(), deform.data() + entry * 2);
    else
        weigh(std::false_type(), nullptr);
}

} // namespace spine
