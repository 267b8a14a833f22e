// Pictures for the texture compression tests.
#pragma once

#include <cstdint>
#include <vector>

// Smooth colour and alpha ramps with a hard edge, rows top first.
inline std::vector<uint8_t> Ramps(int32_t width, int32_t height) {
    std::vector<uint8_t> p(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* t = &p[(size_t(y) * width + x) * 4];
            t[0] = uint8_t(x * 255 / (width - 1));
            t[1] = uint8_t(y * 255 / (height - 1));
            t[2] = x < width / 2 ? 200 : 40;
            t[3] = uint8_t(255 - (x + y) * 255 / (width + height - 2));
        }
    return p;
}
