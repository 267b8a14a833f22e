// Sprite textures: tiles copied onto shared pages, and vector pictures upsampled on the
// device at the next begin of frame.
#include <algorithm>
#include <cstring>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"
#include "platform/MessageLog.h"
#include "platform/TMutex.h"

namespace {

// Three-byte pixels get alpha 255; four-byte ones are left alone (empty result).
std::vector<uint8_t> ToRgba(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel,
                            int32_t stride) {
    std::vector<uint8_t> out;
    // An empty result tells the callers to go on with their own pixels, which also covers null
    // input.
    if (!pixels || bytesPerPixel != 3) return out;
    out.resize(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        // Source rows may be longer than width * 3; the output rows are packed without gaps.
        const uint8_t* row = pixels + size_t(y) * stride;
        uint8_t* dst = out.data() + size_t(y) * width * 4;
        for (int32_t x = 0; x < width; ++x) {
            dst[x * 4] = row[x * 3];
            dst[x * 4 + 1] = row[x * 3 + 1];
            dst[x * 4 + 2] = row[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    return out;
}

// Pixels missing to the next multiple of 4: 30 gives 2, 32 gives 0.
int32_t PadTo4(int32_t n) { return n % 4 ? 4 - n % 4 : 0; }

bool AllOpaque(const uint8_t* rgba, int32_t width, int32_t height, size_t stride) {
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * stride;
        for (int32_t x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

} // namespace

TMutex& GetTextureMutex() {
    static TMutex mutex;
    return mutex;
}

bool GraphicsInterface::CreatePageTexture(int32_t width, int32_t height, int32_t bpp, TTexturePage& page) {
    // Block compression works on 4 x 4 texels, so 30 x 17 is created as 32 x 20. The texture
    // record keeps the rounded size; the page's own width and height are left to the caller.
    if (textureCompression) {
        width += PadTo4(width);
        height += PadTo4(height);
    }
    std::unique_ptr<TTexture> texture(device->CreateTexture());
    if (bpp != 3 && bpp != 4) {
        page.texture.reset();
        if (LogLevelEnabled(LOG_ERROR))
            LogPrintf(LOG_ERROR, u"Unsupported texture format. Bytes per texel: %d", bpp);
        return false;
    }
    texture->Create(nearestFiltering, nearestFiltering, false, textureCompression, bpp, width, height);
    page.texture = std::make_unique<TPageTexture>();
    page.texture->texture = std::move(texture);
    page.texture->width = width;
    page.texture->height = height;
    page.texture->bytesPerTexel = bpp;
    return true;
}

bool GraphicsInterface::CreateSpriteTexture(std::shared_ptr<TTiledSprite>& sprite, const uint8_t* pixels,
                                            int32_t width, int32_t height, int32_t bpp, int32_t stride, bool keep) {
    sprite = std::make_shared<TTiledSprite>();
    sprite->width = width;
    sprite->height = height;
    // Must live until the uploads below are done, as pixels may point into it.
    const std::vector<uint8_t> converted = ToRgba(pixels, width, height, bpp, stride);
    if (!converted.empty()) {
        pixels = converted.data();
        bpp = 4;
        stride = width * 4;
    }
    // Held to the end of the method, because indexes and references into the shared page list are
    // used from here on.
    TMutexLock lock(GetTextureMutex());
    if (!pixels) {
        // Without pixels the sprite gets a page of its own, counted as fully used, and nothing is
        // uploaded. A failed page is taken off again, so no empty slot stays behind.
        TexturePages().emplace_back();
        if (!CreatePageTexture(width, height, bpp, TexturePages().back())) {
            TexturePages().pop_back();
            return false;
        }
        TexturePages().back().width = float(width);
        TexturePages().back().height = float(height);
        TexturePages().back().bytesPerTexel = bpp;
        TexturePages().back().usedArea = width * height;
        sprite->SetSingleTile(0, 0, width, height, int32_t(TexturePages().size() - 1));
        return true;
    }
    TPageAllocator* allocator = GetPageAllocator();
    // Placing may add pages and so move the list's elements; references to pages are therefore
    // taken only afterwards, inside the loop.
    if (!allocator || !allocator->PlaceSpriteTiles(width, height, bpp, *sprite, keep)) return false;
    for (size_t i = 0; i < sprite->tiles.size(); ++i) {
        TSpriteTile& tile = sprite->tiles[i];
        const int32_t left = tile.x0, top = tile.y0;
        int32_t w = tile.x1 - tile.x0, h = tile.y1 - tile.y0;
        int32_t pw = 0, ph = 0;
        // The tile's edges grow to the padded size while w and h still count picture pixels: a
        // tile 30 wide gets pw 2 and its x1 moves by 2.
        if (textureCompression) {
            pw = PadTo4(w);
            ph = PadTo4(h);
            tile.x1 += pw;
            tile.y1 += ph;
        }
        // Matches the upload below, which starts one texel earlier for such a tile: with pageX 101
        // and a width of 50, 51 columns go to texels 100 to 150.
        if (tile.pageX > 0) ++w;
        if (tile.pageY > 0) ++h;
        const int32_t rowBytes = (w + pw) * 4;
        const size_t need = size_t(rowBytes) * (h + ph);
        // Grows in whole steps of 1048576 bytes and is reused by later tiles and calls: a need of
        // 1500000 allocates 2097152.
        if (scratchPixels.size() < need) scratchPixels.assign((need + 1048575) / 1048576 * 1048576, 0);
        const uint8_t* source = pixels;
        // A tile that is the whole picture, unpadded and with packed rows, is uploaded from the
        // caller's memory without a copy.
        const bool inPlace =
            left == 0 && top == 0 && w == width && h == height && pw == 0 && ph == 0 && stride == width * bpp;
        if (!inPlace) {
            // A tile with a border asks for one column or row more than the picture holds
            // at its edge; reads stop at the picture and the rest stays zero.
            std::fill(scratchPixels.begin(), scratchPixels.begin() + ptrdiff_t(need), 0);
            // With left 1000 in a picture 1024 wide, a tile asking for 25 columns gets 24; a tile
            // starting beyond the picture gets 0.
            const int32_t columns = std::clamp(std::min(w, width - left), 0, w);
            const int32_t rows = std::clamp(std::min(h, height - top), 0, h);
            for (int32_t y = 0; y < rows; ++y)
                std::memcpy(scratchPixels.data() + size_t(y) * rowBytes,
                            pixels + size_t(top + y) * stride + size_t(left) * bpp, size_t(columns) * bpp);
            source = scratchPixels.data();
        }
        if (tile.page < 0 || size_t(tile.page) >= TexturePages().size()) continue;
        TTexturePage& page = TexturePages()[size_t(tile.page)];
        if (textureCompression) {
            // A compressed page takes the size of the tile written to it, padding included.
            page.width = float(w + pw);
            page.height = float(h + ph);
            allocator->CompressTile(*this, source, w + pw, h + ph, *sprite, int32_t(i));
        } else if (page.texture) {
            const int32_t atX = std::max(0, int32_t(tile.pageX) - 1), atY = std::max(0, int32_t(tile.pageY) - 1);
            page.texture->texture->Update(atX, atY, w, h, source);
            // Only a tile that fills its page alone is known opaque: sampling may reach any texel of it.
            tile.opaque = atX == 0 && atY == 0 && w == page.texture->width && h == page.texture->height &&
                          AllOpaque(source, w, h, inPlace ? size_t(stride) : size_t(rowBytes));
        }
    }
    return true;
}

bool GraphicsInterface::QueueUpload(std::shared_ptr<TTiledSprite>& sprite, const uint8_t* pixels, int32_t width,
                                    int32_t height, int32_t bpp, float scale) {
    sprite = std::make_shared<TTiledSprite>();
    sprite->width = width;
    sprite->height = height;
    // Succeeds with a sprite that has a size but no tiles, and nothing is queued.
    if (!pixels) return true;
    const std::vector<uint8_t> converted = ToRgba(pixels, width, height, bpp, width * bpp);
    if (!converted.empty()) pixels = converted.data();
    QueuedUpload record;
    record.sprite = sprite;
    // Copied, since the upload happens at a later flush, when the caller's pixels and the
    // converted ones may be gone. Four bytes a pixel are read, so bpp has to be 3, which was
    // converted above, or 4.
    record.pixels.assign(pixels, pixels + size_t(width) * height * 4);
    record.width = width;
    record.height = height;
    record.scale = scale;
    uploadQueue.push_back(std::move(record));
    return true;
}

// Turns each queued picture into a page of its own: the pixels go into a temporary texture, a
// shader draws that into a framebuffer of twice the size, and the framebuffer's texture is moved
// to the page. Until this has run, a queued sprite has no tiles.
void GraphicsInterface::FlushUploadQueue() {
    if (uploadQueue.empty()) return;
    const bool upsideDown = device->IsUpsideDown();
    // Swaps the vertical texture coordinate to suit the device's orientation. The quad lists x, y,
    // u, v for each of its four corners.
    const float d = upsideDown ? 0.0f : 1.0f, c = upsideDown ? 1.0f : 0.0f;
    const float unitQuad[16] = {0, 0, 0, d, 1, 0, 1, d, 1, 1, 1, c, 0, 1, 0, c};
    // Maps 0 to 1 onto the whole framebuffer, so the same quad fits every picture size.
    const Matrix4 unit = MakeOrthoProjection(0, 1, 1, 0);
    for (QueuedUpload& record : uploadQueue) {
        const int32_t w = record.width, h = record.height;
        const int32_t sw = int32_t(float(w) * record.scale), sh = int32_t(float(h) * record.scale);
        std::unique_ptr<TTexture> source(device->CreateTexture());
        source->Create(true, true, false, false, PIXEL_RGBA, w, h);
        source->UpdateAll(record.pixels.data());
        source->SetSampling(true, WRAP_CLAMP, 0, 0, 0, 0);
        std::unique_ptr<TFramebuffer> a(device->CreateFramebuffer());
        a->Create(false, false, false, 2 * w, 2 * h, false);
        a->Bind();
        TShader* upsample = LoadBuiltin(upsampleShader, "revAA.bin");
        upsample->Bind();
        upsample->SetMatrix4v("mvp_mat", unit.m);
        upsample->SetInt("tex", 0);
        upsample->SetFloat("depth", 0);
        upsample->SetVec2("resolution", float(w), float(h));
        upsample->SetVec2("bias", 0, 0);
        source->Bind(0);
        // Overwrites the target, so whatever the new framebuffer held does not mix in.
        SetBlend(BLEND_ONE, BLEND_ZERO);
        DrawQuad(*upsample, unitQuad);
        // The source texture is destroyed at the end of this pass, so it must not stay bound.
        device->UnbindTexture(0);
        // The logical-size copy has no reader; the page shows the doubled texture scaled.
        std::unique_ptr<TTexture> taken(a->TakeTexture());
        device->UnbindTexture(0);
        // The temporary framebuffer also ends with this pass; later drawing has to reach the
        // renderer's target again.
        target.framebuffer->Bind();
        TTexturePage page;
        page.texture = std::make_unique<TPageTexture>();
        page.texture->texture = std::move(taken);
        // The page records the scaled size, not the texture's: 100 x 50 at scale 1.5 gives a page
        // of 150 x 75 over a texture of 200 x 100.
        page.texture->width = sw;
        page.texture->height = sh;
        page.texture->bytesPerTexel = 4;
        page.width = float(sw);
        page.height = float(sh);
        page.sizeBytes = sw * sh * 4;
        page.usedArea = sw * sh;
        page.bytesPerTexel = 4;
        TexturePages().push_back(std::move(page));
        // The page must already be in the list, as its index is taken from the list's end.
        record.sprite->SetSingleTile(0, 0, sw, sh, int32_t(TexturePages().size() - 1));
    }
    uploadQueue.clear();
    // Back to blending for premultiplied alpha, which the loop had replaced.
    SetBlend(BLEND_ONE, BLEND_INV_SRC_ALPHA);
}

void GraphicsInterface::RemoveQueued(TTiledSprite& sprite) {
    // The queue shares ownership of its sprites, so the caller needs a reference of its own;
    // otherwise this erase could destroy the sprite before its tiles are released.
    uploadQueue.erase(std::remove_if(uploadQueue.begin(), uploadQueue.end(),
                                     [&](const QueuedUpload& r) { return r.sprite.get() == &sprite; }),
                      uploadQueue.end());
    if (TPageAllocator* allocator = GetPageAllocator()) allocator->ReleaseSpriteTiles(sprite);
}

TPageTexture* GraphicsInterface::FirstPageTexture(const TTiledSprite& sprite) {
    if (sprite.tiles.empty()) return nullptr;
    // Only the first tile is asked. Null also comes back for an index outside the list and for a
    // page without a texture.
    const int32_t page = sprite.tiles[0].page;
    if (page < 0 || size_t(page) >= TexturePages().size()) return nullptr;
    return TexturePages()[size_t(page)].texture.get();
}

void GraphicsInterface::ResetPages() {
    // Without an installed allocator nothing is reset.
    if (TPageAllocator* allocator = GetPageAllocator())
        for (size_t i = 0; i < TexturePages().size(); ++i) allocator->ResetPage(int32_t(i));
}
