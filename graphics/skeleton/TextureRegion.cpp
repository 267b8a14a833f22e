// Maps picture fractions to texture coordinates through trimming and page rotation.
#include "graphics/skeleton/TextureRegion.h"

namespace spine {

// Rescales the point from the untrimmed to the trimmed picture, then turns it by the page
// rotation; points in the trimmed border land outside the region, unclamped.
void TextureRegion::computeUV(float fx, float fy, float& outU, float& outV) const {
    const float fullW = originalWidth > 0 ? originalWidth : width;
    const float fullH = originalHeight > 0 ? originalHeight : height;
    float tx = fx, ty = fy;
    if (width > 0 && height > 0 && fullW > 0 && fullH > 0) {
        // offsetY counts from the bottom but fy runs down: height 60 of 100 with offsetY 10 leaves
        // top 30, so fy 0.3 gives ty 0.
        const float top = fullH - height - offsetY;
        tx = (fx * fullW - offsetX) / width;
        ty = (fy * fullH - top) / height;
    }
    const float du = u2 - u, dv = v2 - v;
    switch (degrees) {
    // The picture's top left (0, 0) lands at (u, v2).
    case 90:
        outU = u + ty * du;
        outV = v + (1 - tx) * dv;
        break;
    case 180:
        outU = u + (1 - tx) * du;
        outV = v + (1 - ty) * dv;
        break;
    case 270:
        outU = u + (1 - ty) * du;
        outV = v + tx * dv;
        break;
    default:
        outU = u + tx * du;
        outV = v + ty * dv;
        break;
    }
}

} // namespace spine
