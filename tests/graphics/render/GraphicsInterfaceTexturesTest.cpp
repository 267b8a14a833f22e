// Sprite textures on pages: alpha for RGB pictures, compression padding, clamped tile
// copies at the picture's edges, page creation errors and the queued vector uploads.
#include <cstring>

#include "tests/graphics/render/RendererFixture.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Places preset tiles on one page of 256 x 256 and keeps what the block compressor got.
class FakeAllocator : public TPageAllocator {
public:
    // Construction registers the object as the page allocator, so a test makes it before creating
    // a sprite.
    explicit FakeAllocator(GraphicsInterface& r) : renderer(r) { SetPageAllocator(this); }
    // Makes page 0 on first use, then hands out the tiles that the test prepared with Add. With
    // fail set it still assigns them and reports failure afterwards, as a late error would.
    bool PlaceSpriteTiles(int32_t, int32_t, int32_t, TTiledSprite& sprite, bool) override {
        if (TexturePages().empty()) {
            TexturePages().emplace_back();
            if (!renderer.CreatePageTexture(256, 256, 4, TexturePages().back())) return false;
            TexturePages().back().width = TexturePages().back().height = 256;
        }
        sprite.tiles = tiles;
        return !fail;
    }
    void ReleaseSpriteTiles(TTiledSprite&) override { ++released; }
    void ResetPage(int32_t) override {}
    void CompressTile(GraphicsInterface&, const uint8_t* pixels, int32_t w, int32_t h, TTiledSprite&, int32_t) override {
        // Copied, so that the test can look at the bytes after the call, whatever becomes of the
        // caller's buffer.
        compressed.assign(pixels, pixels + size_t(w) * h * 4);
        compressedWidth = w;
        compressedHeight = h;
    }
    // The first four values are edges in the picture and the last two the tile's place on page 0.
    void Add(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float pageX, float pageY) {
        TSpriteTile t;
        t.x0 = x0;
        t.y0 = y0;
        t.x1 = x1;
        t.y1 = y1;
        t.pageX = pageX;
        t.pageY = pageY;
        t.page = 0;
        tiles.push_back(t);
    }

    GraphicsInterface& renderer;
    std::vector<TSpriteTile> tiles;
    bool fail = false;
    int32_t released = 0;
    std::vector<uint8_t> compressed;
    int32_t compressedWidth = 0, compressedHeight = 0;
};

// The pages hold the device's general texture type. The cast reaches the recorded uploads and
// pixels, and holds while the recording device made the texture.
RecTexture& PageTexture(int32_t page = 0) {
    return *static_cast<RecTexture*>(TexturePages()[size_t(page)].texture->texture.get());
}

using PagesTest = RendererTest;

TEST_F(PagesTest, RgbPicturesGetOpaqueAlpha) {
    FakeAllocator allocator(*renderer);
    allocator.Add(0, 0, 3, 2, 0, 0);
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    std::shared_ptr<TTiledSprite> sprite;
    // A 3 x 2 picture with 3 bytes per pixel has rows of 9 bytes.
    ASSERT_TRUE(renderer->CreateSpriteTexture(sprite, rgb.data(), 3, 2, 3, 9, false));
    EXPECT_EQ(sprite->width, 3);
    const RecTexture& page = PageTexture();
    ASSERT_EQ(page.updates.size(), 1u);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t x = i % 3, y = i / 3;
        // Rows on the page are 256 texels apart, not 3, and a texel has 4 bytes although the
        // source has 3.
        const uint8_t* texel = &page.pixels[(size_t(y) * 256 + x) * 4];
        EXPECT_EQ(texel[0], rgb[size_t(i) * 3]);
        EXPECT_EQ(texel[2], rgb[size_t(i) * 3 + 2]);
        EXPECT_EQ(texel[3], 255);
    }
}

TEST_F(PagesTest, CompressionPadsTilesToMultiplesOfFour) {
    // Restarted with the last argument set to turn compression on.
    Start(1024, 768, 1024, 768, true);
    FakeAllocator allocator(*renderer);
    allocator.Add(0, 0, 30, 30, 0, 0);
    // A nonzero fill tells picture bytes from the zeros of the padding.
    std::vector<uint8_t> rgba(30 * 30 * 4, 0xAB);
    std::shared_ptr<TTiledSprite> sprite;
    ASSERT_TRUE(renderer->CreateSpriteTexture(sprite, rgba.data(), 30, 30, 4, 120, false));
    // 30 is rounded up to 32, the next multiple of four.
    ASSERT_EQ(allocator.compressedWidth, 32);
    ASSERT_EQ(allocator.compressedHeight, 32);
    EXPECT_EQ(allocator.compressed[(29 * 32 + 29) * 4], 0xAB);
    EXPECT_EQ(allocator.compressed[(29 * 32 + 30) * 4], 0); // padding columns
    EXPECT_EQ(allocator.compressed[(31 * 32 + 0) * 4], 0);  // padding rows
    // The tile grows to its padded size, and the page's noted size becomes 32 while the texture
    // itself stays 256.
    EXPECT_EQ(sprite->tiles[0].x1, 32);
    EXPECT_EQ(TexturePages()[0].width, 32);
    EXPECT_EQ(PageTexture().width, 256);
}

TEST_F(PagesTest, BorderedEdgeTilesReadOnlyThePicture) {
    FakeAllocator allocator(*renderer);
    // The right and bottom tiles sit one pixel into the page and ask for a border column or
    // row beyond the picture's last one.
    allocator.Add(0, 0, 60, 40, 0, 0);
    allocator.Add(60, 0, 100, 40, 70, 0);
    allocator.Add(0, 40, 100, 50, 0, 60);
    // Exactly the picture's bytes on the heap, so that a read past them is caught.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[100 * 50 * 4]);
    // The values run from 1 to 250 and are never 0, so a zero on the page cannot have come from
    // the picture. In row 0, column 60 holds 61.
    for (int32_t i = 0; i < 100 * 50; ++i) std::memset(&pixels[size_t(i) * 4], i % 250 + 1, 4);
    std::shared_ptr<TTiledSprite> sprite;
    ASSERT_TRUE(renderer->CreateSpriteTexture(sprite, pixels.get(), 100, 50, 4, 400, false));
    const RecTexture& page = PageTexture();
    ASSERT_EQ(page.updates.size(), 3u);
    // The border moves the upload one pixel left, 70 - 1 = 69, and widens it from 40 to 41. The
    // bottom tile changes likewise, from 60 to 59 and from 10 rows to 11.
    EXPECT_EQ(page.updates[1].x, 69);
    EXPECT_EQ(page.updates[1].w, 41);
    EXPECT_EQ(page.updates[2].y, 59);
    EXPECT_EQ(page.updates[2].h, 11);
    auto texel = [&](int32_t x, int32_t y) { return page.pixels[(size_t(y) * 256 + x) * 4]; };
    EXPECT_EQ(texel(69, 0), 61);     // picture column 60
    EXPECT_EQ(texel(69 + 39, 0), 100); // picture column 99
    EXPECT_EQ(texel(69 + 40, 0), 0);   // beyond the picture
    EXPECT_EQ(texel(0, 59 + 10), 0);   // beyond the last row
}

TEST_F(PagesTest, FailedPlacementFailsTheCreation) {
    FakeAllocator allocator(*renderer);
    allocator.fail = true;
    const uint8_t pixel[4] = {};
    std::shared_ptr<TTiledSprite> sprite;
    EXPECT_FALSE(renderer->CreateSpriteTexture(sprite, pixel, 1, 1, 4, 4, false));
    // The sprite is made and given its size before placement, so it exists even when the creation
    // fails.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 1);
}

TEST_F(PagesTest, WithoutPixelsAnEmptyPageCoversTheSprite) {
    std::shared_ptr<TTiledSprite> sprite;
    // No allocator is set up in this test: without pixels the sprite gets one tile on a page of
    // its own size.
    ASSERT_TRUE(renderer->CreateSpriteTexture(sprite, nullptr, 40, 30, 4, 160, false));
    ASSERT_EQ(sprite->tiles.size(), 1u);
    EXPECT_EQ(sprite->tiles[0].x1, 40);
    EXPECT_EQ(renderer->FirstPageTexture(*sprite)->width, 40);
}

TEST_F(PagesTest, UnsupportedTexelSizeIsLogged) {
    LogRecorder log(LOG_ERROR);
    TTexturePage page;
    EXPECT_FALSE(renderer->CreatePageTexture(16, 16, 2, page));
    EXPECT_EQ(page.texture, nullptr);
    EXPECT_EQ(log.Matching("Unsupported texture format. Bytes per texel: 2").size(), 1u);
}

TEST_F(PagesTest, VectorPictureAtOneAndAHalfBecomesItsOwnPage) {
    std::vector<uint8_t> rgba(100 * 50 * 4, 0x80);
    std::shared_ptr<TTiledSprite> sprite;
    ASSERT_TRUE(renderer->QueueUpload(sprite, rgba.data(), 100, 50, 4, 1.5f));
    // Success means here that the picture is waiting; no page exists until a frame begins.
    EXPECT_EQ(renderer->QueuedUploads(), 1);
    EXPECT_TRUE(TexturePages().empty());
    renderer->BeginFrame(true, 0);
    EXPECT_EQ(renderer->QueuedUploads(), 0);
    ASSERT_EQ(TexturePages().size(), 1u);
    // 100 x 1.5 = 150 and 50 x 1.5 = 75. The texture behind the page is larger, twice the source,
    // so the page's size differs from its texture's.
    EXPECT_EQ(TexturePages()[0].width, 150);
    EXPECT_EQ(TexturePages()[0].height, 75);
    EXPECT_EQ(PageTexture().width, 200); // the doubled framebuffer's texture
    EXPECT_EQ(PageTexture().height, 100);
    ASSERT_EQ(sprite->tiles.size(), 1u);
    EXPECT_EQ(sprite->tiles[0].x1, 150);
    // at(0) throws if the upsampling draw is missing, where plain indexing would be undefined.
    const RecordedDraw upsample = device->DrawsWith("revAA.bin").at(0);
    // The shader is given the size of the source, not of the result.
    EXPECT_EQ(upsample.uniforms.at("resolution"), (std::vector<float>{100, 50}));
    EXPECT_EQ(upsample.blend[1], BLEND_ZERO);
}

TEST_F(PagesTest, RemovingAQueuedSpriteLeavesNoPage) {
    FakeAllocator allocator(*renderer);
    std::vector<uint8_t> rgba(8 * 8 * 4, 1);
    std::shared_ptr<TTiledSprite> sprite;
    ASSERT_TRUE(renderer->QueueUpload(sprite, rgba.data(), 8, 8, 4, 2));
    renderer->RemoveQueued(*sprite);
    // Removal goes through the allocator even though no tiles were placed yet.
    EXPECT_EQ(allocator.released, 1);
    // The begin that would have carried out the upload must find the queue empty.
    renderer->BeginFrame(true, 0);
    EXPECT_TRUE(TexturePages().empty());
    EXPECT_TRUE(sprite->tiles.empty());
}

TEST_F(PagesTest, QueueIgnoresPicturesWithoutPixels) {
    std::shared_ptr<TTiledSprite> sprite;
    // Missing pixels are not an error: the call succeeds and queues nothing.
    EXPECT_TRUE(renderer->QueueUpload(sprite, nullptr, 8, 8, 4, 2));
    EXPECT_EQ(renderer->QueuedUploads(), 0);
}

} // namespace
