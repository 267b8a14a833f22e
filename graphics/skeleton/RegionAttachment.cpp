// Quad corners and texture coordinates of region attachments.
#include "graphics/skeleton/RegionAttachment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/skeleton/Bone.h"
#include "graphics/skeleton/Slot.h"

namespace spine {

void RegionAttachment::updateRegion() {
    layOut(region, offsets, uvs);
    // Both lists follow sequence.regions index by index. getOffsets and getUVs rely on that, so
    // updateRegion must run after the sequence's pictures change and before a frame is asked for.
    frameOffsets.resize(sequence.regions.size());
    frameUVs.resize(sequence.regions.size());
    for (size_t i = 0; i < sequence.regions.size(); ++i)
        layOut(sequence.regions[i], frameOffsets[i].data(), frameUVs[i].data());
}

// The pointer leads into this attachment's own storage; a later updateRegion rewrites the values
// and may move those of the frames.
const float* RegionAttachment::getOffsets(const Slot& slot) const {
    const int frame = sequence.frameOf(slot.sequenceIndex);
    return frame < 0 ? offsets : frameOffsets[size_t(frame)].data();
}

const float* RegionAttachment::getUVs(const Slot& slot) const {
    const int frame = sequence.frameOf(slot.sequenceIndex);
    return frame < 0 ? uvs : frameUVs[size_t(frame)].data();
}

void RegionAttachment::layOut(const TextureRegion& picture, float* cornerOffsets, float* cornerUVs) const {
    // A picture without an original size counts as filling the attachment's width and height, and
    // one without a trimmed size as untrimmed.
    const float fullW = picture.originalWidth > 0 ? picture.originalWidth : width;
    const float fullH = picture.originalHeight > 0 ? picture.originalHeight : height;
    const float trimmedW = picture.width > 0 ? picture.width : fullW,
                trimmedH = picture.height > 0 ? picture.height : fullH;
    const float regionScaleX = fullW > 0 ? width / fullW * scaleX : scaleX;
    const float regionScaleY = fullH > 0 ? height / fullH * scaleY : scaleY;
    // The untrimmed picture is centred on the origin and the trimmed part set within it. For width
    // 100, scaleX 1, fullW 200, offsetX 20 and trimmedW 100, regionScaleX is 0.5, left is -50 + 10
    // = -40 and right is 10.
    const float left = -width / 2 * scaleX + picture.offsetX * regionScaleX;
    const float bottom = -height / 2 * scaleY + picture.offsetY * regionScaleY;
    const float right = left + trimmedW * regionScaleX, top = bottom + trimmedH * regionScaleY;
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // Rotation comes before the shift by x and y, so the quad turns about its own centre and
        // not about the bone's origin.
        cornerOffsets[i] = corners[i] * cs - corners[i + 1] * sn + x;
        cornerOffsets[i + 1] = corners[i] * sn + corners[i + 1] * cs + y;
    }
    // The same corners as fractions of the untrimmed picture, y down.
    const float fx[2] = {fullW > 0 ? picture.offsetX / fullW : 0,
                         fullW > 0 ? (picture.offsetX + trimmedW) / fullW : 1};
    // offsetY is counted from the bottom, so it is flipped here: with fullH 100, offsetY 10 and
    // trimmedH 60, the top lies at 0.3 and the bottom at 0.9.
    const float fyTop = fullH > 0 ? (fullH - picture.offsetY - trimmedH) / fullH : 0;
    const float fyBottom = fullH > 0 ? (fullH - picture.offsetY) / fullH : 1;
    // The order must match that of the corners above, as both are paired by index.
    const float fractions[8] = {fx[0], fyBottom, fx[0], fyTop, fx[1], fyTop, fx[1], fyBottom};
    for (int i = 0; i < 8; i += 2)
        picture.computeUV(fractions[i], fractions[i + 1], cornerUVs[i], cornerUVs[i + 1]);
}

// Uses the single picture's corners whatever the sequence; the overload taking a slot picks those
// of the frame it shows.
void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const {
    transform(bone, offsets, out, offset, stride);
}

void RegionAttachment::computeWorldVertices(const Slot& slot, float* out, int offset, int stride) const {
    transform(slot.getBone(), getOffsets(slot), out, offset, stride);
}

void RegionAttachment::transform(const Bone& bone, const float* cornerOffsets, float* out, int offset,
                                 int stride) {
    // Copied, as the output could alias the bone or the offsets for all the compiler knows.
    const float a = bone.a, b = bone.b, c = bone.c, d = bone.d, x = bone.worldX, y = bone.worldY;
    float corners[8];
    std::copy(cornerOffsets, cornerOffsets + 8, corners);
    for (int corner = 0; corner < 4; ++corner) {
        const float ox = corners[corner * 2], oy = corners[corner * 2 + 1];
        // offset and stride count floats, and only two are written per corner. With offset 2 and
        // stride 4 the corners land at 2, 6, 10 and 14, leaving the values between untouched.
        float* w = out + offset + corner * stride;
        w[0] = ox * a + oy * b + x;
        w[1] = ox * c + oy * d + y;
    }
}

} // namespace spine
