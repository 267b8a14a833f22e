// Premultiplication equals value x alpha / 255 truncated for every pair of bytes, in the
// vector path and the tail alike.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/pictures/PremultiplyFunctions.h"

TEST(PremultiplyFunctions, EveryValueAndAlphaIsTruncatedProduct) {
    std::vector<uint8_t> pixels;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v) pixels.insert(pixels.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(a)});
    pixels.insert(pixels.end(), {200, 100, 50, 128, 1, 2, 3, 4, 9, 9, 9, 0}); // a tail of three
    const std::vector<uint8_t> original = pixels;
    PremultiplyPixels(pixels.data(), int64_t(pixels.size() / 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint32_t a = original[i + 3];
        for (int c = 0; c < 3; ++c) ASSERT_EQ(pixels[i + c], uint8_t(original[i + c] * a / 255)) << i;
        ASSERT_EQ(pixels[i + 3], a);
    }
}
