// Trimming transparent borders.
#include "graphics/pictures/TrimFunctions.h"

namespace {
struct View {
    const uint8_t* pixels;
    int64_t rowLength;
    int32_t originX;
    int32_t originY;

    bool Opaque(int32_t x, int32_t y) const {
        // Alpha is the fourth byte. With rows of 100 pixels and origin (10, 5), pixel (2, 1) reads
        // byte (6 * 100 + 12) * 4 + 3 = 2451.
        return pixels[((int64_t(originY) + y) * rowLength + originX + x) * 4 + 3] != 0;
    }
    bool RowOpaque(int32_t y, int32_t x0, int32_t width) const {
        for (int32_t x = x0; x < x0 + width; ++x)
            if (Opaque(x, y)) return true;
        return false;
    }
    bool ColumnOpaque(int32_t x, int32_t y0, int32_t height) const {
        for (int32_t y = y0; y < y0 + height; ++y)
            if (Opaque(x, y)) return true;
        return false;
    }
};

void Trim(const View& view, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    x = 0;
    y = 0;
    if (width <= 0 || height <= 0) return;
    // An opaque first pixel rules out trimming at the top and at the left, so both scans are
    // skipped.
    if (!view.Opaque(0, 0)) {
        while (y < height && !view.RowOpaque(y, 0, width)) ++y;
        // Nothing opaque at all: height becomes 0, which callers must check, while width keeps its
        // value.
        if (y == height) {
            height = 0;
            return;
        }
        // Shortened first, so that the column scan stays inside the remaining rows.
        height -= y;
        while (x < width && !view.ColumnOpaque(x, y, height)) ++x;
        width -= x;
    }
    if (width <= 0 || height <= 0) return;
    while (height > 1 && !view.RowOpaque(y + height - 1, x, width)) --height;
    while (width > 1 && !view.ColumnOpaque(x + width - 1, y, height)) --width;
}
} // namespace

void TrimTransparentImage(const uint8_t* pixels, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    // The row length is copied from width before Trim reduces it.
    Trim(View{pixels, width, 0, 0}, x, y, width, height);
}

void TrimTransparentRect(const uint8_t* pixels, int32_t rowLength, int32_t originX, int32_t originY, int32_t& x,
                         int32_t& y, int32_t& width, int32_t& height) {
    Trim(View{pixels, rowLength, originX, originY}, x, y, width, height);
}
