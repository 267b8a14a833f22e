// Where an attachment's picture lies in its texture: the region's corner coordinates, its
// rotation in the page and how much transparent border the packer trimmed off.
#pragma once

namespace spine {

struct TextureRegion {
    float u = 0, v = 0, u2 = 1, v2 = 1;
    // 0, 90, 180 or 270: the picture is stored turned that far counter-clockwise in the page.
    int degrees = 0;
    // Trimmed border: offsets from the untrimmed picture's left and bottom edge.
    float offsetX = 0, offsetY = 0;
    float width = 0, height = 0;                 // trimmed size in pixels
    float originalWidth = 0, originalHeight = 0; // size before trimming

    // Texture coordinates of a point given as fractions of the untrimmed picture (x right, y down).
    void computeUV(float fx, float fy, float& u, float& v) const;
};

} // namespace spine
