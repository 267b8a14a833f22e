// Repacking of video planes.
#include "graphics/render/VideoPlaneFunctions.h"

#include <cstring>

// Rounds plane rows up to whole texels and copies planes only when needed; width 642 gives 644
// bytes for kind 4.
int32_t PlaneRowLength(int32_t width, int32_t kind) { return (width + kind - 1) / kind * 4; }

const uint8_t* RepackPlane(const uint8_t* plane, int32_t stride, int32_t width, int32_t height, int32_t kind,
                           uint8_t* buffer) {
    const int32_t r = PlaneRowLength(width, kind);
    // A matching stride is not enough: at width 642 the last two bytes of a Y row still need
    // padding.
    if (stride == r && width % 4 == 0) return plane;
    const int32_t rows = kind == 4 ? height : height / 2;
    const int32_t bytes = kind == 4 ? width : width / 2;
    const uint8_t pad = kind == 4 ? 0 : 128;
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* row = buffer + size_t(y) * r;
        std::memcpy(row, plane + size_t(y) * stride, size_t(bytes));
        std::memset(row + bytes, pad, size_t(r - bytes));
    }
    return buffer;
}
