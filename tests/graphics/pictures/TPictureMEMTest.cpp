// Picture memory: allocation limits and blocks, pixel access, scaling and the hit mask.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPixelBlock.h"
#include "tests/platform/LogRecorder.h"

TEST(TPictureMEM, AllocationRefusesSidesOutsideTheLimits) {
    struct Case {
        int32_t width, height;
        bool ok;
    } cases[] = {{100001, 1, false}, {1, 100001, false}, {-1, 5, false}, {0, 0, true}, {3, 2, true}};
    for (const Case& c : cases) {
        LogRecorder log(LOG_WARNING);
        TPictureMEM picture(TSprite(u"p.png"));
        picture.SetSize(c.width, c.height);
        EXPECT_EQ(picture.AllocatePixels(true), c.ok) << c.width << "x" << c.height;
        EXPECT_EQ(log.Matching("Image size of p.png is invalid").size(), c.ok ? 0u : 1u);
    }
    TPictureMEM empty;
    ASSERT_TRUE(empty.AllocatePixels(false));
    EXPECT_EQ(empty.GetRow(0), nullptr);
}

TEST(TPictureMEM, BlocksGrowInWholeMebibytes) {
    TPixelBlock block;
    block.data = static_cast<uint8_t*>(std::malloc(1000));
    block.capacity = 1000;
    {
        TPictureMEM picture;
        picture.SetMemoryBlock(&block);
        picture.SetSize(25, 20); // 2000 bytes at 4 per pixel
        ASSERT_TRUE(picture.AllocatePixels(true));
        EXPECT_EQ(block.capacity, 1048576);
        EXPECT_EQ(picture.GetPixels(), block.data);
    }
    std::free(block.data); // the picture never frees its block
}

TEST(TPictureMEM, RowsPixelsAndColours) {
    uint8_t* pixels = new uint8_t[2 * 2 * 3]{0x10, 0x20, 0x30, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    TPictureMEM picture;
    picture.AttachPixels(pixels, 2, 2, false, true, true);
    EXPECT_EQ(picture.GetRow(0), pixels + 6); // bottom-up: row 0 is the last stored row
    EXPECT_EQ(picture.GetPixelColor(wxPoint(0, 1), 1.0f), 0x302010u);
    EXPECT_EQ(picture.GetPixelColor(wxPoint(0, 1), 0.5f), 0x181008u);
    EXPECT_EQ(picture.GetPixelColor(wxPoint(2, 0), 1.0f), 0xFFFFFFu);
}

TEST(TPictureMEM, ScalingUsesEverySourceRowAndSameSizeCopies) {
    // Black, with a white last row.
    uint8_t* pixels = new uint8_t[8 * 8 * 4]();
    for (int i = 0; i < 8 * 8; ++i) pixels[i * 4 + 3] = 255;
    std::memset(pixels + 7 * 8 * 4, 255, 8 * 4);
    TPictureMEM source;
    source.AttachPixels(pixels, 8, 8, true, true, false);

    TPictureMEM same;
    ASSERT_TRUE(same.ScaleFrom(source, 8, 8, false));
    EXPECT_EQ(0, std::memcmp(same.GetPixels(), pixels, 8 * 8 * 4));

    TPictureMEM half;
    ASSERT_TRUE(half.ScaleFrom(source, 4, 4, false));
    ASSERT_EQ(half.GetPixelWidth(), 4);
    EXPECT_GT(half.GetRow(3)[0], 60); // the white last row reaches the last scaled row
    EXPECT_LT(half.GetRow(0)[0], 20);
}

TEST(TPictureMEM, AlphaMaskSamplesTopLeftOfEachCell) {
    uint8_t* pixels = new uint8_t[5 * 5 * 4];
    std::memset(pixels, 255, 5 * 5 * 4);
    auto alpha = [&](int x, int y) -> uint8_t& { return pixels[(y * 5 + x) * 4 + 3]; };
    alpha(0, 0) = 126; // sets a bit
    alpha(4, 0) = 127; // does not
    alpha(4, 4) = 0;
    alpha(1, 1) = 0; // not sampled
    TPictureMEM picture;
    picture.AttachPixels(pixels, 5, 5, true, true, false);
    std::unique_ptr<uint8_t[]> mask;
    int32_t rowBytes = 0;
    ASSERT_TRUE(picture.BuildAlphaMask(mask, rowBytes));
    EXPECT_EQ(rowBytes, 1);
    EXPECT_EQ(mask[0], 0x01);
    EXPECT_EQ(mask[1], 0x02);

    TPictureMEM rgb;
    rgb.AttachPixels(new uint8_t[4 * 3](), 2, 2, false, true, false);
    EXPECT_FALSE(rgb.BuildAlphaMask(mask, rowBytes));
}

TEST(TPictureMEM, CopyRectClipsAndConvertsChannelOrder) {
    // Source: 3 x 2, BGR order, pixel (x, y) = blue x, green y, red 9.
    uint8_t* bgr = new uint8_t[3 * 2 * 3];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = bgr + (y * 3 + x) * 3;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 9;
        }
    TPictureMEM source;
    source.AttachPixels(bgr, 3, 2, false, false, false);
    TPictureMEM target;
    target.AttachPixels(new uint8_t[2 * 2 * 4](), 2, 2, true, true, false);
    // From (-1, 0) to (1, 1): clipped to columns 0-1 and placed at (1, 0); the target clips to one column.
    ASSERT_TRUE(target.CopyRect(source, TRect(-1, 0, 3, 2), wxPoint(1, 0)));
    const uint8_t* row0 = target.GetRow(0);
    EXPECT_EQ(row0[4], 9);   // red
    EXPECT_EQ(row0[6], 0);   // blue of source column 0
    EXPECT_EQ(row0[7], 255); // alpha of a 3-byte source
    EXPECT_EQ(row0[3], 0);   // column 0 untouched
    EXPECT_EQ(target.GetRow(1)[5], 1);
    TPictureMEM none;
    EXPECT_FALSE(none.CopyRect(source, TRect(), wxPoint(0, 0)));
}
