// Picture memory: allocation limits and blocks, pixel access, scaling, the hit mask, crops,
// canvases, mirroring and the B-spline kernel.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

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

namespace {
// width x height RGBA pixels, pixel (x, y) = red x, green y, blue 7, alpha 200.
TPictureMEM* Numbered(TPictureMEM& picture, int32_t width, int32_t height, bool alphaFlag) {
    uint8_t* pixels = new uint8_t[size_t(width) * height * 4];
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = pixels + (y * width + x) * 4;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 200;
        }
    picture.AttachPixels(pixels, width, height, true, true, false);
    picture.SetAlphaFlag(alphaFlag);
    return &picture;
}

std::vector<int> Pixel(const TPictureMEM& picture, int32_t x, int32_t y) {
    const uint8_t* p = picture.GetRow(y) + x * picture.GetBytesPerPixel();
    return std::vector<int>(p, p + picture.GetBytesPerPixel());
}
} // namespace

TEST(TPictureMEM, CropTakesTheRectangleAndTheSourcesAlphaFlag) {
    TPictureMEM source;
    Numbered(source, 4, 3, true);
    TPictureMEM crop;
    crop.SetSize(2, 2);
    ASSERT_TRUE(crop.CropFrom(source, TRect(1, 1, 2, 2)));
    EXPECT_TRUE(crop.HasAlphaFlag());
    EXPECT_EQ(Pixel(crop, 0, 0), (std::vector<int>{1, 1, 7, 200}));
    EXPECT_EQ(Pixel(crop, 1, 1), (std::vector<int>{2, 2, 7, 200}));

    // A source without the alpha flag gives three bytes per pixel; the rectangle clips to the source.
    source.SetAlphaFlag(false);
    TPictureMEM opaque;
    opaque.SetSize(3, 1);
    ASSERT_TRUE(opaque.CropFrom(source, TRect(2, 2, 5, 5)));
    EXPECT_FALSE(opaque.HasAlphaFlag());
    EXPECT_EQ(opaque.GetBytesPerPixel(), 3);
    EXPECT_EQ(Pixel(opaque, 0, 0), (std::vector<int>{2, 2, 7}));
    EXPECT_EQ(Pixel(opaque, 1, 0), (std::vector<int>{3, 2, 7}));

    TPictureMEM fromNothing;
    fromNothing.SetSize(2, 2);
    EXPECT_FALSE(fromNothing.CropFrom(TPictureMEM(), TRect(0, 0, 2, 2)));
}

TEST(TPictureMEM, CanvasIsTheColourAtNoAlphaAroundTheCopiedRectangle) {
    TPictureMEM source;
    Numbered(source, 4, 3, true);
    TPictureMEM canvas;
    // Columns 1-2 of the source's first two rows at (3, 1); the canvas's right edge clips it.
    ASSERT_TRUE(canvas.CreateCanvas(source, TRect(1, 0, 2, 2), 4, 3, wxPoint(3, 1), 10, 20, 30));
    EXPECT_EQ(canvas.GetWidth(), 4);
    EXPECT_EQ(canvas.GetHeight(), 3);
    EXPECT_TRUE(canvas.HasAlphaFlag());
    const std::vector<int> background{10, 20, 30, 0};
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{2, 1}, std::pair{0, 2}})
        EXPECT_EQ(Pixel(canvas, x, y), background) << x << ", " << y;
    EXPECT_EQ(Pixel(canvas, 3, 1), (std::vector<int>{1, 0, 7, 200}));
    EXPECT_EQ(Pixel(canvas, 3, 2), (std::vector<int>{1, 1, 7, 200}));

    TPictureMEM refused;
    LogRecorder log(LOG_WARNING);
    EXPECT_FALSE(refused.CreateCanvas(source, TRect(), 100001, 1, wxPoint(0, 0), 0, 0, 0));
}

TEST(TPictureMEM, MirroringReversesEveryRow) {
    for (const bool alpha : {true, false}) {
        // 3 x 2, pixel (x, y) = x + 10 y in every channel.
        const int32_t bpp = alpha ? 4 : 3;
        uint8_t* pixels = new uint8_t[size_t(3 * 2 * bpp)];
        for (int32_t i = 0; i < 3 * 2; ++i) std::memset(pixels + i * bpp, i % 3 + 10 * (i / 3), size_t(bpp));
        TPictureMEM picture;
        picture.AttachPixels(pixels, 3, 2, alpha, true, false);
        picture.MirrorHorizontally();
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(Pixel(picture, x, y), std::vector<int>(size_t(bpp), 2 - x + 10 * y))
                    << x << ", " << y << " at " << bpp << " bytes";
    }
    TPictureMEM empty;
    empty.MirrorHorizontally();
    EXPECT_EQ(empty.GetPixels(), nullptr);
}

// Alpha is read from the stored rows, whatever the row order: row 1 of a bottom-up picture is
// its second stored row, not its second image row.
TEST(TPictureMEM, AlphaAndDataSizeReadTheStoredRows) {
    for (const bool bottomUp : {false, true}) {
        // 2 x 3, alpha of stored pixel (x, y) = 100 + 10 y + x.
        uint8_t* pixels = new uint8_t[2 * 3 * 4]();
        for (int32_t i = 0; i < 6; ++i) pixels[i * 4 + 3] = uint8_t(100 + 10 * (i / 2) + i % 2);
        TPictureMEM picture;
        picture.AttachPixels(pixels, 2, 3, true, true, bottomUp);
        const struct {
            wxPoint at;
            int alpha;
        } cases[] = {{{0, 0}, 100}, {{1, 0}, 101}, {{1, 2}, 121}, {{0, 1}, 110},
                     {{2, 0}, 0},   {{0, 3}, 0},   {{-1, 0}, 0}, {{0, -1}, 0}};
        for (const auto& c : cases)
            EXPECT_EQ(picture.GetAlphaAt(c.at), c.alpha) << c.at.x << "," << c.at.y << (bottomUp ? " bottom-up" : "");
        EXPECT_EQ(picture.GetDataSize(), 2 * 3 * 4);
    }
    TPictureMEM opaque;
    opaque.SetSize(5, 2);
    ASSERT_TRUE(opaque.AllocatePixels(false));
    std::memset(opaque.GetPixels(), 0xFF, size_t(opaque.GetDataSize()));
    EXPECT_EQ(opaque.GetAlphaAt({0, 0}), 0) << "no alpha channel";
    EXPECT_EQ(opaque.GetDataSize(), 5 * 2 * 3);
    opaque.FreePixels();
    EXPECT_EQ(opaque.GetDataSize(), 0);
    EXPECT_EQ(opaque.GetAlphaAt({0, 0}), 0);
}

TEST(TPictureMEM, BSplineWeightIsTheCubicKernel) {
    const struct {
        double x, weight;
    } cases[] = {{0, 2.0 / 3}, {0.5, 23.0 / 48}, {-0.5, 23.0 / 48}, {1, 1.0 / 6}, {-1, 1.0 / 6},
                 {1.5, 1.0 / 48}, {2, 0}, {-2, 0}, {2.5, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_NEAR(BSplineWeight(c.x), c.weight, 1e-12) << c.x;
    // The four taps around any point share out exactly one.
    for (const double f : {0.0, 0.1, 0.25, 0.7, 0.99})
        EXPECT_NEAR(BSplineWeight(f + 1) + BSplineWeight(f) + BSplineWeight(f - 1) + BSplineWeight(f - 2), 1.0,
                    1e-12)
            << f;
}
