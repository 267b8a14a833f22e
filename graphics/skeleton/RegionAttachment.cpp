// Quad corners and texture coordinates of region attachments.
#include "graphics/skeleton/RegionAttachment.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Slot.h"

namespace spine {

void RegionAttachment::updateRegion() {
    const float fullW = region.originalWidth > 0 ? region.originalWidth : width;
    const float fullH = region.originalHeight > 0 ? region.originalHeight : height;
    const float trimmedW = region.width > 0 ? region.width : fullW,
                trimmedH = region.height > 0 ? region.height : fullH;
    const float regionScaleX = fullW > 0 ? width / fullW * scaleX : scaleX;
    const float regionScaleY = fullH > 0 ? height / fullH * scaleY : scaleY;
    const float left = -width / 2 * scaleX + region.offsetX * regionScaleX;
    const float bottom = -height / 2 * scaleY + region.offsetY * regionScaleY;
    const float right = left + trimmedW * regionScaleX, top = bottom + trimmedH * regionScaleY;
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        offsets[i] = corners[i] * cs - corners[i + 1] * sn + x;
        offsets[i + 1] = corners[i] * sn + corners[i + 1] * cs + y;
    }
    // The same corners as fractions of the untrimmed picture, y down.
    const float fx[2] = {fullW > 0 ? region.offsetX / fullW : 0,
                         fullW > 0 ? (region.offsetX + trimmedW) / fullW : 1};
    const float fyTop = fullH > 0 ? (fullH - region.offsetY - trimmedH) / fullH : 0;
    const float fyBottom = fullH > 0 ? (fullH - region.offsetY) / fullH : 1;
    const float fractions[8] = {fx[0], fyBottom, fx[0], fyTop, fx[1], fyTop, fx[1], fyBottom};
    for (int i = 0; i < 8; i += 2)
        region.computeUV(fractions[i], fractions[i + 1], uvs[i], uvs[i + 1]);
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const {
    // Copied, as the output could alias the bone or the offsets for all the compiler knows.
    const float a = bone.a, b = bone.b, c = bone.c, d = bone.d, x = bone.worldX, y = bone.worldY;
    float corners[8];
    std::copy(std::begin(offsets), std::end(offsets), corners);
    for (int corner = 0; corner < 4; ++corner) {
        const float ox = corners[corner * 2], oy = corners[corner * 2 + 1];
        float* w = out + offset + corner * stride;
        w[0] = ox * a + oy * b + x;
        w[1] = ox * c + oy * d + y;
    }
}

void RegionAttachment::computeWorldVertices(const Slot& slot, float* out, int offset, int stride) const {
    computeWorldVertices(slot.getBone(), out, offset, stride);
}

} // namespace spine
