// DXT5 blocks made on the processor, read back with a decoder of the format's own rules: the
// block order, the channel order of the colour endpoints, exact flat blocks and alpha
// extremes, and bounded errors on ramps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics/render/TextureCompression.h"
#include "tests/graphics/render/TextureCompressionPictures.h"
#include "tests/platform/LogRecorder.h"

namespace {

// RGBA pixels of width x height from width x height / 16 blocks in row-major order.
std::vector<uint8_t> DecodeDXT5(const uint8_t* blocks, int32_t width, int32_t height) {
    std::vector<uint8_t> out(size_t(width) * height * 4);
    for (int32_t b = 0; b < width * height / 16; ++b) {
        const uint8_t* block = blocks + size_t(b) * 16;
        int alpha[8] = {block[0], block[1]};
        for (int j = 2; j < 8; ++j)
            alpha[j] = alpha[0] > alpha[1] ? ((8 - j) * alpha[0] + (j - 1) * alpha[1]) / 7
                       : j < 6             ? ((6 - j) * alpha[0] + (j - 1) * alpha[1]) / 5
                                           : (j == 6 ? 0 : 255);
        uint64_t alphaBits = 0;
        for (int k = 7; k >= 2; --k)
            alphaBits = alphaBits << 8 | block[k];
        int colour[4][3];
        for (int e = 0; e < 2; ++e) {
            const int c = block[8 + 2 * e] | block[9 + 2 * e] << 8;
            colour[e][0] = (c >> 11) << 3 | (c >> 13);
            colour[e][1] = (c >> 5 & 63) << 2 | (c >> 9 & 3);
            colour[e][2] = (c & 31) << 3 | (c >> 2 & 7);
        }
        for (int k = 0; k < 3; ++k) {
            colour[2][k] = (2 * colour[0][k] + colour[1][k]) / 3;
            colour[3][k] = (colour[0][k] + 2 * colour[1][k]) / 3;
        }
        const uint32_t colourBits = block[12] | block[13] << 8 | block[14] << 16 | uint32_t(block[15]) << 24;
        const int32_t bx = b % (width / 4) * 4, by = b / (width / 4) * 4;
        for (int i = 0; i < 16; ++i) {
            uint8_t* texel = &out[(size_t(by + i / 4) * width + bx + i % 4) * 4];
            const int* c = colour[colourBits >> (2 * i) & 3];
            texel[0] = uint8_t(c[0]), texel[1] = uint8_t(c[1]), texel[2] = uint8_t(c[2]);
            texel[3] = uint8_t(alpha[alphaBits >> (3 * i) & 7]);
        }
    }
    return out;
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    int32_t size = -1;
    std::unique_ptr<uint8_t[]> blocks;
    CompressBlocksDXT5(pixels.data(), width, height, size, blocks);
    EXPECT_EQ(size, width * height);
    if (!blocks || size != width * height) return {};
    return DecodeDXT5(blocks.get(), width, height);
}

} // namespace

TEST(TextureCompression, ProcessorBlocksKeepTheirPlaceAndChannelOrder) {
    // 8 x 8: four flat blocks, left to right and top to bottom: opaque red, half-transparent
    // blue, transparent green, opaque white beside a transparent black column pair.
    constexpr int32_t w = 8, h = 8;
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 255, 0, 0}, {255, 255, 255, 255}};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* t = &pixels[(size_t(y) * w + x) * 4];
            std::copy_n(colours[(y / 4) * 2 + x / 4], 4, t);
            if (y >= 4 && x >= 6) std::fill_n(t, 4, 0);
        }
    LogRecorder log(LOG_INFO);
    const std::vector<uint8_t> decoded = Compressed(pixels, w, h);
    ASSERT_EQ(decoded.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Colour beside black in the last block is interpolated; its alpha is exact.
        const bool mixed = i % 4 != 3 && (i / 4) % w >= 4 && (i / 4) / w >= 4;
        if (mixed)
            EXPECT_NEAR(decoded[i], pixels[i], 24) << "byte " << i;
        else
            EXPECT_EQ(decoded[i], pixels[i]) << "byte " << i;
    }
    EXPECT_EQ(log.Matching("ms compressing").size(), 1u);
}

TEST(TextureCompression, ProcessorBlocksDecodeCloseToRamps) {
    constexpr int32_t w = 64, h = 32;
    const std::vector<uint8_t> pixels = Ramps(w, h);
    const std::vector<uint8_t> decoded = Compressed(pixels, w, h);
    ASSERT_EQ(decoded.size(), pixels.size());
    int maxColour = 0, maxAlpha = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int d = std::abs(int(decoded[i]) - int(pixels[i]));
        (i % 4 == 3 ? maxAlpha : maxColour) = std::max(i % 4 == 3 ? maxAlpha : maxColour, d);
    }
    EXPECT_LE(maxColour, 24);
    EXPECT_LE(maxAlpha, 12);
}

TEST(TextureCompression, ProcessorRefusesSizesThatAreNotWholeBlocks) {
    const std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    for (const auto& [w, h] :
         {std::pair{0, 4}, std::pair{4, 0}, std::pair{6, 4}, std::pair{4, 6}, std::pair{-4, 4}}) {
        int32_t size = -1;
        std::unique_ptr<uint8_t[]> blocks(new uint8_t[1]);
        CompressBlocksDXT5(pixels.data(), w, h, size, blocks);
        EXPECT_EQ(size, 0) << w << " x " << h;
        EXPECT_EQ(blocks, nullptr) << w << " x " << h;
    }
}
