// Premultiplication through a table of every product of two bytes divided by 255; the
// table (64 KiB) stays in cache across a picture and beats the per-channel arithmetic.
#include "graphics/pictures/PremultiplyFunctions.h"

#include <array>

namespace {
using Table = std::array<uint8_t, 256 * 256>;

const Table& Products() {
    static const Table table = [] {
        Table t{};
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v) t[a * 256 + v] = uint8_t(v * a / 255);
        return t;
    }();
    return table;
}
} // namespace

void PremultiplyPixels(uint8_t* pixels, int64_t count) {
    const uint8_t* table = Products().data();
    for (int64_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        const uint8_t* row = table + p[3] * 256;
        p[0] = row[p[0]];
        p[1] = row[p[1]];
        p[2] = row[p[2]];
    }
}
