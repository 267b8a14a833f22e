// DXT5 compression on Mesa's software renderer: the blocks, decoded by the driver, stay
// within an error bound of the source pixels; the picture's top is the first block row; the
// processor's blocks decode as the graphics card's do; sprites made with compression on draw
// close to their pixels.
#include <GL/glew.h>

#include <cstdlib>

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/gl/TTextureGL.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "graphics/render/TextureCompression.h"
#include "tests/graphics/render/TextureCompressionPictures.h"
#include "tests/graphics/render/gl/RenderGLContext.h"

namespace {

using TextureCompressionGLTest = RenderGLTest;

// 4 x 12, rows of blocks from the top: opaque magenta, transparent black, then opaque white
// beside transparent black (colour inset, alpha exact).
std::vector<uint8_t> FlatBlocks() {
    // Twelve rows make three blocks of 4 x 4, one above the other.
    constexpr int32_t w = 4, h = 12;
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* t = &pixels[(size_t(y) * w + x) * 4];
            const bool white = y >= 8 && x < 2;
            // The conditional operator binds more loosely than ||, so this reads (y < 4 || white)
            // ? 255 : 0. Rows 0 to 3 get red and blue without green, rows 4 to 7 stay zero.
            t[0] = t[2] = y < 4 || white ? 255 : 0;
            t[1] = white ? 255 : 0;
            t[3] = y < 4 || white ? 255 : 0;
        }
    return pixels;
}

// The texture's content as the driver decodes it, rows top first.
std::vector<uint8_t> Decoded(TTexture& texture, int32_t width, int32_t height) {
    std::vector<uint8_t> out(size_t(width) * height * 4);
    // The cast relies on the fixture having installed an OpenGL device, whose textures are of this
    // type.
    glBindTexture(GL_TEXTURE_2D, static_cast<TTextureGL&>(texture).GetName());
    GLint internal = 0;
    // If the driver had stored the texture in another format, the error bounds would say nothing
    // about DXT5, so the format is checked before the content is fetched.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    EXPECT_EQ(internal, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// The texture comes from the device the fixture installed, and the caller owns it. It has no
// picture yet: the tests fill it either through the graphics card's compressor or by uploading
// finished blocks.
std::unique_ptr<TTexture> CompressedTexture(int32_t width, int32_t height) {
    std::unique_ptr<TTexture> texture(GetGraphicsSubSystem()->CreateTexture());
    texture->Create(true, true, false, true, PIXEL_RGBA, width, height);
    return texture;
}

// Colour and alpha are kept apart because DXT5 codes them separately and with different precision.
// The mean covers colour only.
struct Errors {
    int maxColour = 0, maxAlpha = 0;
    double meanColour = 0;
};

// Both buffers hold RGBA bytes, b at least as many as a, and a at least one pixel, since the mean
// divides by the number of colour bytes.
Errors Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Errors e;
    long sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        if (i % 4 == 3) {
            e.maxAlpha = std::max(e.maxAlpha, d);
        } else {
            e.maxColour = std::max(e.maxColour, d);
            sum += d;
        }
    }
    // Three of every four bytes are colour: 64 x 32 pixels are 8192 bytes, of which 6144 count.
    e.meanColour = double(sum) / double(a.size() / 4 * 3);
    return e;
}

// Compresses colour ramps on the graphics card and lets the driver decode them, so the bounds
// cover the whole way from pixels to blocks and back.
TEST_F(TextureCompressionGLTest, BlocksDecodeCloseToTheirPixels) {
    constexpr int32_t w = 64, h = 32;
    const std::vector<uint8_t> pixels = Ramps(w, h);
    std::unique_ptr<TTexture> texture = CompressedTexture(w, h);
    CompressTextureDXT5(*renderer, pixels.data(), w, h, texture.get());
    const Errors e = Compare(Decoded(*texture, w, h), pixels);
    // Four colours per block over a 16-step ramp plus 5:6:5 quantisation; alpha has eight levels.
    EXPECT_LE(e.maxColour, 24);
    // The mean catches a slight shift of the whole picture, which the bound on the largest error
    // would let through.
    EXPECT_LE(e.meanColour, 4.0);
    EXPECT_LE(e.maxAlpha, 12);
}

TEST_F(TextureCompressionGLTest, FlatBlocksAndAlphaExtremesAreExact) {
    constexpr int32_t w = 4, h = 12;
    const std::vector<uint8_t> pixels = FlatBlocks();
    std::unique_ptr<TTexture> texture = CompressedTexture(w, h);
    CompressTextureDXT5(*renderer, pixels.data(), w, h, texture.get());
    const std::vector<uint8_t> decoded = Decoded(*texture, w, h);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Byte 8 * 4 * 4 = 128 starts the third block, where white and black share one set of
        // colours, so its colour bytes may be off by 20. Its alpha bytes, from 131 on, must still
        // be exact.
        const bool mixedColour = i >= size_t(8 * w * 4) && i % 4 != 3;
        if (mixedColour)
            EXPECT_NEAR(decoded[i], pixels[i], 20) << "byte " << i;
        else
            EXPECT_EQ(decoded[i], pixels[i]) << "byte " << i;
    }
}

// Compressing without a target must leave the framebuffer binding as it was. The second call, with
// a texture, shows that the same renderer still compresses correctly after the first.
TEST_F(TextureCompressionGLTest, WithoutTargetNothingIsUploadedAndTheFramebufferReturns) {
    const std::vector<uint8_t> pixels = Ramps(64, 32);
    std::unique_ptr<TTexture> texture = CompressedTexture(64, 32);
    TFramebuffer* before = renderer->GetDevice()->GetCurrentFramebuffer();
    CompressTextureDXT5(*renderer, pixels.data(), 64, 32, nullptr);
    EXPECT_EQ(renderer->GetDevice()->GetCurrentFramebuffer(), before);
    CompressTextureDXT5(*renderer, pixels.data(), 64, 32, texture.get());
    EXPECT_LE(Compare(Decoded(*texture, 64, 32), pixels).maxColour, 24);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Compresses the same pixels on the graphics card and on the processor. One driver decodes both
// results, so a difference between them comes from the blocks and not from the decoder.
TEST_F(TextureCompressionGLTest, ProcessorBlocksDecodeAsTheGraphicsCardsDo) {
    struct Picture {
        const char* name;
        int32_t width, height;
        std::vector<uint8_t> pixels;
        // Between the two decodings; the graphics card insets the colours of a mixed block.
        int maxColour, maxAlpha;
        double meanColour;
        // For the flat blocks 8 rows * 4 pixels * 4 bytes = 128, which covers the two blocks of a
        // single colour and stops before the mixed one. With 0, as for the ramps, the byte check
        // is skipped.
        size_t exactBytes; // the leading bytes that decode alike
    } pictures[] = {{"ramps", 64, 32, Ramps(64, 32), 24, 8, 4.0, 0},
                    {"flat blocks", 4, 12, FlatBlocks(), 24, 0, 6.0, 8 * 4 * 4}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<TTexture> card = CompressedTexture(p.width, p.height);
        CompressTextureDXT5(*renderer, p.pixels.data(), p.width, p.height, card.get());
        int32_t size = 0;
        std::unique_ptr<uint8_t[]> blocks;
        CompressBlocksDXT5(p.pixels.data(), p.width, p.height, size, blocks);
        // A DXT5 block takes 16 bytes for 16 pixels, so the size in bytes equals the number of
        // pixels: 64 x 32 gives 2048 bytes in 128 blocks.
        ASSERT_EQ(size, p.width * p.height);
        std::unique_ptr<TTexture> processor = CompressedTexture(p.width, p.height);
        processor->Bind(0);
        // The data are finished blocks here, although the rectangle is still given in pixels.
        processor->Update(0, 0, p.width, p.height, blocks.get());

        const std::vector<uint8_t> fromCard = Decoded(*card, p.width, p.height);
        const std::vector<uint8_t> fromProcessor = Decoded(*processor, p.width, p.height);
        const Errors between = Compare(fromProcessor, fromCard);
        EXPECT_LE(between.maxColour, p.maxColour);
        EXPECT_LE(between.maxAlpha, p.maxAlpha);
        EXPECT_LE(between.meanColour, p.meanColour);
        for (size_t i = 0; i < p.exactBytes; ++i) EXPECT_EQ(fromProcessor[i], fromCard[i]) << "byte " << i;
        // Agreement between the two is not enough, as both could be wrong in the same way; the
        // processor's result is therefore measured against the source too.
        const Errors toPixels = Compare(fromProcessor, p.pixels);
        EXPECT_LE(toPixels.maxColour, 24);
        EXPECT_LE(toPixels.maxAlpha, 12);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Every picture gets a page of its own size; tiles compress through the default seam.
class CompressingAllocator : public TPageAllocator {
public:
    // Registers itself as the global allocator, so it must exist before the first sprite is
    // created. The fixture's TearDown takes the registration back.
    explicit CompressingAllocator(GraphicsInterface& r) : renderer(r) { SetPageAllocator(this); }
    bool PlaceSpriteTiles(int32_t width, int32_t height, int32_t bpp, TTiledSprite& sprite, bool) override {
        // The slot is appended first because the page texture is created in place; its index is
        // then the size less one.
        TexturePages().emplace_back();
        if (!renderer.CreatePageTexture(width, height, bpp, TexturePages().back())) return false;
        sprite.SetSingleTile(0, 0, width, height, int32_t(TexturePages().size() - 1));
        return true;
    }
    // Pages are not given back one by one; the fixture clears the whole list after the test.
    void ReleaseSpriteTiles(TTiledSprite&) override {}
    void ResetPage(int32_t) override {}
    // Belongs to the fixture and must outlive the allocator, which is a local of the test.
    GraphicsInterface& renderer;
};

TEST_F(TextureCompressionGLTest, SpritesOfACompressingRendererDrawTheirPixels) {
    StartRenderer(true, true);
    // A failed ASSERT leaves only StartRenderer, not this test, so the test has to stop by itself
    // before it uses the renderer.
    if (HasFatalFailure()) return;
    CompressingAllocator allocator(*renderer);
    // 30 x 30 is padded to 32 x 32 on its page: left half orange, right half opaque blue.
    std::vector<uint8_t> pixels(30 * 30 * 4);
    for (int32_t i = 0; i < 30 * 30; ++i) {
        uint8_t* t = &pixels[size_t(i) * 4];
        // Columns 0 to 14 are orange, 15 to 29 blue.
        const bool left = i % 30 < 15;
        t[0] = left ? 240 : 0;
        t[1] = left ? 120 : 0;
        t[2] = left ? 0 : 255;
        t[3] = 255;
    }
    std::shared_ptr<TTiledSprite> sprite;
    ASSERT_TRUE(renderer->CreateSpriteTexture(sprite, pixels.data(), 30, 30, 4, 120, false));
    ASSERT_EQ(TexturePages().size(), 1u);
    // 30 is not a multiple of the block width 4; the next one is 32.
    EXPECT_EQ(TexturePages()[0].width, 32);

    renderer->BeginFrame(true, 0);
    // Gives the point outside the sprite a known colour.
    renderer->FillRect(TRect(0, 0, 64, 64), 0x000000, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    const float destination[4] = {10, 10, 30, 30};
    renderer->DrawTexture(sprite.get(), Matrix3(), TRect(0, 0, 30, 30), destination, 1, false, white, nullptr, false);
    renderer->EndFrame(false, true);
    int32_t w = 0, h = 0;
    // Read before Present, because a buffer swap may leave the back buffer undefined.
    const uint8_t* screen = renderer->ReadScreenPixels(w, h, true);
    const Image image = FromReadBack(screen, w, h);
    auto at = [&](int32_t x, int32_t y) { return &image.rgb[(size_t(y) * image.width + x) * 3]; };
    // The sprite covers 10 to 39 in both directions. (14, 14) is its column 4, in the orange half;
    // (34, 36) is column 24, in the blue half; (5, 5) lies outside and must stay black.
    for (const auto& [x, y, r, g, b] : {std::tuple{14, 14, 240, 120, 0}, std::tuple{34, 36, 0, 0, 255},
                                        std::tuple{5, 5, 0, 0, 0}}) {
        // The tolerance leaves room for the loss of 5:6:5 colours and block compression.
        EXPECT_NEAR(at(x, y)[0], r, 8) << x << ", " << y;
        EXPECT_NEAR(at(x, y)[1], g, 8) << x << ", " << y;
        EXPECT_NEAR(at(x, y)[2], b, 8) << x << ", " << y;
    }
    renderer->Present();
}

} // namespace
