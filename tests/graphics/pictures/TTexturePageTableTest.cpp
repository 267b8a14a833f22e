// Texture pages: one page below the limit, bordered tiles above it, trimming, the fallback
// packing and slot reuse, against a recording renderer.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/TrimFunctions.h"
#include "tests/graphics/pictures/FakePictureRenderer.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {
// Source coordinates lie in the picture and page coordinates in the texture. Right and bottom ends
// are exclusive, so a full picture of width 4095 ends at 4095.
struct TexturePageTableExpected {
    int32_t x1, y1, x2, y2, pageX2, pageY2;
    uint8_t border;
};

// The page's left and top are not compared here. A test that depends on them checks them itself.
void ExpectPart(const TSpritePartHandle& part, const TexturePageTableExpected& e) {
    EXPECT_EQ(part.sourceX1, e.x1);
    EXPECT_EQ(part.sourceY1, e.y1);
    EXPECT_EQ(part.sourceX2, e.x2);
    EXPECT_EQ(part.sourceY2, e.y2);
    EXPECT_EQ(part.pageX2, e.pageX2);
    EXPECT_EQ(part.pageY2, e.pageY2);
    EXPECT_EQ(part.borderFlags, e.border);
}
} // namespace

// The width 4095 is the largest that still goes on one page when the limit is 4096. The texture
// has the exact picture size, but the packer reserves one column and one row more, 4096 x 101. The
// memory size counts the picture's pixels only, without that reserve.
TEST(TTexturePageTable, BelowTheLimitOnePageWithAFreeColumnAndRow) {
    FakePictureRenderer renderer(4096);
    std::vector<uint8_t> pixels = Opaque(4095, 100);
    TSpriteHandle handle;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(4095, 100, 4, handle, false, pixels.data()));
    ASSERT_EQ(handle.parts.size(), 1u);
    ExpectPart(*handle.parts[0], {0, 0, 4095, 100, 4095, 100, 0});
    ASSERT_EQ(renderer.created.size(), 1u);
    EXPECT_EQ(renderer.created[0].width, 4095);
    EXPECT_EQ(renderer.created[0].height, 100);
    const auto& used = renderer.pages.GetPages()[0]->packer.GetUsed();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].width, 4096);
    EXPECT_EQ(used[0].height, 101);
    EXPECT_EQ(handle.memorySize, 4 * 4095 * 100);
}

// The first tile covers columns 0 to 4093 and the second starts at 4092, so columns 4092 and 4093
// are in both. The second tile is therefore 5000 - 4092 = 908 wide. The border flags mark the side
// on which a tile meets its neighbour; the outer edges carry none.
TEST(TTexturePageTable, AboveTheLimitTilesShareTwoColumnsWithBorderFlags) {
    FakePictureRenderer renderer(4096);
    std::vector<uint8_t> pixels = Opaque(5000, 300);
    TSpriteHandle handle;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(5000, 300, 4, handle, false, pixels.data()));
    ASSERT_EQ(handle.parts.size(), 2u);
    ExpectPart(*handle.parts[0], {0, 0, 4094, 300, 4094, 300, TSpritePartHandle::kBorderRight});
    ExpectPart(*handle.parts[1], {4092, 0, 5000, 300, 908, 300, TSpritePartHandle::kBorderLeft});
    ASSERT_EQ(renderer.created.size(), 2u);
    EXPECT_EQ(renderer.created[0].width, 4094);
    EXPECT_EQ(renderer.created[1].width, 908);

    // A picture exactly at the limit is tiled too.
    TSpriteHandle edge;
    // One page would need a free column beyond the picture, and 4096 + 1 exceeds the limit.
    std::vector<uint8_t> wide = Opaque(4096, 100);
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(4096, 100, 4, edge, false, wide.data()));
    EXPECT_EQ(edge.parts.size(), 2u);
}

TEST(TTexturePageTable, TrimmingKeepsOnlyTheOpaqueBlockUnlessUntrimmed) {
    FakePictureRenderer renderer(4096);
    std::vector<uint8_t> pixels = Transparent(100, 100);
    // The block starts at (10, 20) and is 20 x 40, so the source rectangle ends at (30, 60) while
    // the page rectangle ends at (20, 40).
    FillOpaque(pixels, 100, 10, 20, 20, 40);
    TSpriteHandle handle;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(100, 100, 4, handle, false, pixels.data()));
    ASSERT_EQ(handle.parts.size(), 1u);
    ExpectPart(*handle.parts[0], {10, 20, 30, 60, 20, 40, 0});

    // With the flag set, the same pixels keep their full 100 x 100 area, transparent margin
    // included.
    TSpriteHandle untrimmed;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(100, 100, 4, untrimmed, true, pixels.data()));
    ExpectPart(*untrimmed.parts[0], {0, 0, 100, 100, 100, 100, 0});

    // A fully transparent picture succeeds with no parts and no memory. Callers must therefore
    // take failure from the return value, not from an empty part list.
    TSpriteHandle empty;
    std::vector<uint8_t> clear = Transparent(64, 64);
    EXPECT_TRUE(renderer.pages.AllocateSpriteParts(64, 64, 4, empty, false, clear.data()));
    EXPECT_TRUE(empty.parts.empty());
    EXPECT_EQ(empty.memorySize, 0);
}

TEST(TTexturePageTable, TrimmingARectangleUsesItsOwnTopLeftPixel) {
    // The picture's first pixel is opaque; the rectangle at (4, 4) starts transparent.
    std::vector<uint8_t> pixels = Transparent(16, 16);
    FillOpaque(pixels, 16, 0, 0, 1, 1);
    FillOpaque(pixels, 16, 6, 7, 3, 2);
    // The four values go in as the whole 10 x 10 rectangle and come back trimmed, relative to its
    // corner at (4, 4). The block at (6, 7) thus gives x 2 and y 3. The opaque pixel at (0, 0)
    // lies outside the rectangle and must not affect the result.
    int32_t x = 0, y = 0, w = 10, h = 10;
    TrimTransparentRect(pixels.data(), 16, 4, 4, x, y, w, h);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

// Each of the first two sprites gets a page of its own, at index 0 and 1. Freeing the first
// empties slot 0 but keeps it in the list, so the index held by the second sprite stays valid. The
// third sprite takes slot 0, and the list does not grow.
TEST(TTexturePageTable, FreeingTheOnlyPartReleasesThePageAndItsSlotIsReused) {
    FakePictureRenderer renderer(1024);
    std::vector<uint8_t> pixels = Opaque(50, 60);
    TSpriteHandle first, second, third;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(50, 60, 4, first, false, pixels.data()));
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(50, 60, 4, second, false, pixels.data()));
    EXPECT_EQ(second.parts[0]->pageIndex, 1);
    renderer.pages.FreeSpriteParts(first);
    EXPECT_EQ(renderer.releasedPages, 1);
    EXPECT_TRUE(first.parts.empty());
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(50, 60, 4, third, false, pixels.data()));
    EXPECT_EQ(third.parts[0]->pageIndex, 0);
    EXPECT_EQ(renderer.pages.GetPages().size(), 2u);
}

// A width of 300 exceeds the limit of 256, so the picture is tiled. The renderer refuses textures
// narrower than the limit, and the tiles must go into the page made beforehand, which is why every
// part reports page 0.
TEST(TTexturePageTable, RefusedTileTexturesArePackedIntoPreallocatedPages) {
    FakePictureRenderer renderer(256);
    renderer.pages.PreallocateTexturePages(1);
    renderer.onlyWidth = 256; // only pages of the limit's size can be made
    std::vector<uint8_t> pixels = Opaque(300, 40);
    TSpriteHandle handle;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(300, 40, 4, handle, false, pixels.data()));
    ASSERT_FALSE(handle.parts.empty());
    for (const auto& part : handle.parts) {
        EXPECT_EQ(part->pageIndex, 0);
        // Equal widths in the source and on the page show that a tile is placed unscaled.
        EXPECT_EQ(part->sourceX2 - part->sourceX1, part->pageX2 - part->pageX1);
    }
    // The first tile sits at the preallocated page's origin.
    EXPECT_EQ(handle.parts[0]->pageX1, 0);
    EXPECT_EQ(handle.parts[0]->pageY1, 0);
}

// A failed allocation must leave the handle as empty as it was before the call, with no parts and
// no memory counted.
TEST(TTexturePageTable, NoTextureAtAllFailsAndLeavesNoParts) {
    FakePictureRenderer renderer(256);
    std::vector<uint8_t> pixels = Opaque(30, 30);
    TSpriteHandle handle;
    EXPECT_FALSE(renderer.pages.AllocateSpriteParts(30, 30, 2, handle, false, pixels.data()));
    EXPECT_TRUE(handle.parts.empty());
    EXPECT_EQ(handle.memorySize, 0);
}

// An empty part is not tiled: 300 columns stay in one texture although the limit is 256. The part
// is returned by value, and a page index of -1 reports failure.
TEST(TTexturePageTable, EmptyPartHasExactlyTheAskedSize) {
    FakePictureRenderer renderer(256);
    const TSpritePartHandle part = renderer.pages.AllocateEmptyPart(300, 20, 4);
    EXPECT_EQ(part.pageIndex, 0);
    EXPECT_EQ(part.pageX2, 300);
    EXPECT_EQ(renderer.created.back().width, 300);
    EXPECT_EQ(renderer.pages.AllocateEmptyPart(10, 10, 5).pageIndex, -1);
}

// One sprite takes 64 * 32 * 4 = 8192 bytes, which is the 8 KB in the text. A released page counts
// as unused and adds nothing to the sizes, so the fill ratio remains 100 % while the second sprite
// lives.
TEST(TTexturePageTable, StatisticsCountPagesBytesAndFill) {
    FakePictureRenderer renderer(1024);
    std::vector<uint8_t> pixels = Opaque(64, 32);
    TSpriteHandle first, second;
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(64, 32, 4, first, false, pixels.data()));
    ASSERT_TRUE(renderer.pages.AllocateSpriteParts(64, 32, 4, second, false, pixels.data()));
    renderer.pages.FreeSpriteParts(first);
    std::vector<wxString> lines;
    renderer.pages.GetTexturePageStatistics(lines);
    renderer.pages.FreeSpriteParts(second);
    // The second call appends to the same list, so the expected text holds both reports, each
    // closed by a blank line. With no page in use the ratio is reported as 0 %, although there is
    // no size to divide by.
    renderer.pages.GetTexturePageStatistics(lines);
    std::vector<std::string> text;
    for (const wxString& line : lines) text.push_back(line.ToUtf8());
    EXPECT_EQ(text, (std::vector<std::string>{
                        "Total Number Of Used Textures: 1 (Unused: 1)",
                        "Total Needed Texture Size: 8 KB",
                        "Total Used Texture Size: 8 KB",
                        "Average Fill Ratio: 100 %",
                        "",
                        "Total Number Of Used Textures: 0 (Unused: 2)",
                        "Total Needed Texture Size: 0 KB",
                        "Total Used Texture Size: 0 KB",
                        "Average Fill Ratio: 0 %",
                        "",
                    }));
}
