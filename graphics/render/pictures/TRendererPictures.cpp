// TRendererPictures: sprite textures, drawing, the load block and the page textures of the
// picture layer's own page table.
#include "graphics/render/pictures/TRendererPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <mutex>
#include <unordered_set>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/pictures/TPicturePage.h"
#include "graphics/pictures/TSpritePartHandle.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TMemoryBlock.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

namespace {

// The sprites made here, so that a handle of another kind is never taken for one.
std::mutex madeMutex;
// Holds bare addresses and owns nothing. Adopt inserts a sprite and the deleter it attaches erases
// it, so an entry lives as long as the shared handle; madeMutex guards the accesses.
std::unordered_set<const TSpriteHandle*> made;

// The picture layer's handle: the sprite with a use count of 1 that frees its tiles when the
// last user lets go.
std::shared_ptr<TSpriteHandle> Adopt(std::shared_ptr<TTiledSprite> sprite) {
    // Read before the lambda below moves sprite away; the same address serves as the set's key and
    // as the pointer of the returned handle.
    TTiledSprite* raw = sprite.get();
    {
        std::lock_guard<std::mutex> lock(madeMutex);
        made.insert(raw);
    }
    // TTiledSprite has a width and height of its own, so the qualified names are needed to fill
    // the fields that users of a plain TSpriteHandle read.
    raw->TSpriteHandle::width = raw->width;
    raw->TSpriteHandle::height = raw->height;
    raw->useCount = 1;
    // The result has its own reference count. Its deleter deletes nothing directly: it holds the
    // original shared_ptr in keep and lets go of that, and it is mutable because reset changes the
    // capture.
    return std::shared_ptr<TSpriteHandle>(raw, [keep = std::move(sprite)](TSpriteHandle* handle) mutable {
        {
            std::lock_guard<std::mutex> lock(madeMutex);
            // Erased first, so that FindTiledSprite no longer finds the sprite while its tiles go,
            // and a later object at the same address is not mistaken for it.
            made.erase(handle);
        }
        // The allocator is looked up at release time instead of being captured, since a handle may
        // outlive the TRendererPictures that made it. The destructor has then set the global to
        // null and just the sprite itself is let go.
        if (TPageAllocator* allocator = GetPageAllocator()) allocator->ReleaseSpriteTiles(*keep);
        keep.reset();
    });
}

// Colours come with red in the lowest byte; the renderer's tint is red, green, blue, alpha.
void Tint(uint32_t color, uint8_t tint[4]) {
    // For 0x00FF8040 the tint is 0x40, 0x80, 0xFF, 255. The colour's top byte is dropped;
    // transparency travels in the separate alpha argument of the draw calls.
    tint[0] = uint8_t(color);
    tint[1] = uint8_t(color >> 8);
    tint[2] = uint8_t(color >> 16);
    tint[3] = 255;
}

// Rows without padding, as the upload queue takes them.
std::vector<uint8_t> Packed(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel,
                            int32_t stride) {
    // Widened before multiplying, so that large pictures do not overflow 32 bits. With width 3, 3
    // bytes per pixel and stride 12, a row is 9 bytes and the copy skips 3 bytes after it.
    const size_t row = size_t(width) * size_t(bytesPerPixel);
    std::vector<uint8_t> out(row * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        std::copy(pixels + size_t(y) * size_t(stride), pixels + size_t(y) * size_t(stride) + row,
                  out.begin() + ptrdiff_t(row * size_t(y)));
    return out;
}

} // namespace

// The address is looked up before the downcast and is not dereferenced, so a handle of any other
// kind just gives null. The lock ends with the call: the caller must keep the handle alive while
// it uses the result.
TTiledSprite* FindTiledSprite(const TSpriteHandle* handle) {
    std::lock_guard<std::mutex> lock(madeMutex);
    return handle && made.count(handle) ? static_cast<TTiledSprite*>(const_cast<TSpriteHandle*>(handle)) : nullptr;
}

// The globals receive pointers to this object and to its members, so it has to stay at one address
// while installed.
TRendererPictures::TRendererPictures(GraphicsInterface& renderer)
    : renderer(renderer), allocator(renderer), bonesHost(renderer) {
    SetPageAllocator(&allocator);
    SetBonesRenderHost(&bonesHost);
    SetPictureRenderer(this);
    renderer.GetSpriteCache().SetTextureHost(this);
}

TRendererPictures::~TRendererPictures() {
    renderer.GetSpriteCache().SetTextureHost(nullptr);
    // The three globals are cleared only while they still point here, so that a registration made
    // later by another object survives. The renderer is used above and must therefore outlive this
    // object.
    if (GetPictureRenderer() == this) SetPictureRenderer(nullptr);
    if (GetPageAllocator() == &allocator) SetPageAllocator(nullptr);
    if (GetBonesRenderHost() == &bonesHost) SetBonesRenderHost(nullptr);
    // Frees whatever pointer the block holds by now, as pictures may have replaced it while
    // growing; free accepts null when no block was ever asked for.
    std::free(loadBlock.data);
}

bool TRendererPictures::CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels,
                                            int32_t width, int32_t height, int32_t bytesPerPixel, int32_t stride,
                                            bool untrimmed) {
    std::shared_ptr<TTiledSprite> sprite;
    if (!renderer.CreateSpriteTexture(sprite, pixels, width, height, bytesPerPixel, stride, untrimmed)) {
        // A failed call can leave a sprite that already has tiles. Adopt has not attached its
        // deleter yet, so they are given back here; the caller's handle stays unchanged.
        if (sprite) allocator.ReleaseSpriteTiles(*sprite);
        return false;
    }
    handle = Adopt(std::move(sprite));
    // Counted as four bytes a pixel whatever bytesPerPixel is: 64 by 32 gives 8192.
    handle->memorySize = width * height * 4;
    return true;
}

bool TRendererPictures::CreateScaledSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels,
                                                  int32_t width, int32_t height, int32_t bytesPerPixel,
                                                  int32_t stride, float scale) {
    std::vector<uint8_t> packed;
    // Rows are copied only when the stride differs from the row size, such as 48 against 40 for
    // ten 4-byte pixels. Null pixels skip the copy and reach the queue as null.
    if (pixels && stride != width * bytesPerPixel) {
        packed = Packed(pixels, width, height, bytesPerPixel, stride);
        pixels = packed.data();
    }
    std::shared_ptr<TTiledSprite> sprite;
    if (!renderer.QueueUpload(sprite, pixels, width, height, bytesPerPixel, scale)) return false;
    handle = Adopt(std::move(sprite));
    // Both sides are cut to whole pixels before multiplying: 33 by 17 at scale 1.5 counts as 49 *
    // 25 * 4 = 4900 bytes.
    handle->memorySize = int32_t(float(width) * scale) * int32_t(float(height) * scale) * 4;
    return true;
}

void TRendererPictures::DrawSprite(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform, float x,
                                   float y, float width, float factor, float alpha, bool mirrored, uint32_t color,
                                   TShader* shader, bool blend) {
    uint8_t tint[4];
    Tint(color, tint);
    const TTiledSprite* sprite = FindTiledSprite(handle.get());
    // A picture bound to a render target (a 3D model's image) is drawn as one tile of it.
    if (!sprite && handle && handle->parts.size() == 1 && handle->parts[0]->renderTarget) {
        targetSprite.width = handle->width;
        targetSprite.height = handle->height;
        targetSprite.tiles.resize(1);
        TSpriteTile& tile = targetSprite.tiles[0];
        // The member is reused by later draws, so the tile is reset to its defaults before the
        // fields are set; nothing of the previous picture remains.
        tile = TSpriteTile{};
        tile.x1 = handle->width;
        tile.y1 = handle->height;
        tile.renderTarget = handle->parts[0]->renderTarget;
        sprite = &targetSprite;
    }
    // For a handle that is neither made here nor bound to a render target, sprite is still null at
    // this point.
    renderer.DrawScaled(sprite, transform, x, y, width, factor, alpha, mirrored, tint, shader, blend);
}

void TRendererPictures::DrawTexture(const std::shared_ptr<TSpriteHandle>& handle, const Matrix3& transform,
                                    const TRectF& source, const TRectF& destination, float alpha, bool mirrored,
                                    uint32_t color) {
    uint8_t tint[4];
    Tint(color, tint);
    // The source is cut to whole texels, 10.9 becoming 10, while the destination keeps its
    // fractions.
    const TRect from(int32_t(source.x), int32_t(source.y), int32_t(source.width), int32_t(source.height));
    const float to[4] = {destination.x, destination.y, destination.width, destination.height};
    renderer.DrawTexture(FindTiledSprite(handle.get()), transform, from, to, alpha, mirrored, tint, nullptr, false);
}

void TRendererPictures::BeginBatch() { renderer.BeginBatch(); }

void TRendererPictures::FlushBatch() { renderer.FlushBatch(); }

bool TRendererPictures::GetVisibleArea(TRectF& area) const {
    const float* p = renderer.GetProjection().m;
    // Only an unrotated orthographic projection has a rectangle for its clip square.
    if (p[0] == 0 || p[5] == 0 || p[1] != 0 || p[4] != 0 || p[3] != 0 || p[7] != 0 || p[15] != 1) return false;
    // Solves clip = p[0] * x + p[12] for clip -1 and 1. With p[0] = 0.0025 and p[12] = -1 this
    // gives 0 and 800. The test above has ruled out a zero divisor.
    const float x0 = (-1 - p[12]) / p[0], x1 = (1 - p[12]) / p[0];
    const float y0 = (-1 - p[13]) / p[5], y1 = (1 - p[13]) / p[5];
    // A projection with y pointing down has a negative p[5], which swaps y0 and y1; min and abs
    // still give the top left corner and a positive size.
    area = TRectF{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return true;
}

void TRendererPictures::SetTextureFilter(const std::shared_ptr<TSpriteHandle>& handle, bool point) {
    const TTiledSprite* sprite = FindTiledSprite(handle.get());
    if (!sprite) return;
    for (const TSpriteTile& tile : sprite->tiles) {
        // Tiles without a valid page index or without a texture are passed over; the others are
        // still set.
        if (tile.page < 0 || size_t(tile.page) >= TexturePages().size()) continue;
        const TTexturePage& page = TexturePages()[size_t(tile.page)];
        if (page.texture && page.texture->texture) page.texture->texture->SetSampling(point, WRAP_CLAMP, 0, 0, 0, 0);
    }
}

void TRendererPictures::ReleaseSpriteTextures(TSpriteHandle& handle) {
    // Only the tiles go; the handle stays registered. Its deleter calls ReleaseSpriteTiles again
    // later, so that function has to accept a sprite released before.
    if (TTiledSprite* sprite = FindTiledSprite(&handle)) allocator.ReleaseSpriteTiles(*sprite);
}

TPixelBlock* TRendererPictures::GetLoadBlock() {
    const TMemoryBlock* memory = renderer.GetTextureMemory();
    if (!memory) return nullptr;
    // Our own block of the renderer's size, never the renderer's memory: pictures grow a block
    // with malloc and free.
    if (!loadBlock.data) {
        loadBlock.data = static_cast<uint8_t*>(std::malloc(size_t(std::max(memory->capacity, 0))));
        // After a failed malloc the block is still returned, with null data and capacity 0, and
        // the next call tries again.
        loadBlock.capacity = loadBlock.data ? memory->capacity : 0;
        loadBlock.used = 0;
    }
    return &loadBlock;
}

bool TRendererPictures::CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TPicturePage& page) {
    TGraphicsSubSystem* device = renderer.GetDevice();
    if (!device || (bytesPerTexel != 3 && bytesPerTexel != 4) || width <= 0 || height <= 0) return false;
    std::unique_ptr<TTexture> texture(device->CreateTexture());
    if (!texture) return false;
    texture->Create(false, false, false, false, bytesPerTexel == 4 ? PIXEL_RGBA : PIXEL_RGB, width, height);
    // The page is written after the texture has been made, so the refusals above leave it as it
    // was.
    page.texture = std::move(texture);
    page.width = float(width);
    page.height = float(height);
    page.bytesPerTexel = bytesPerTexel;
    return true;
}

void TRendererPictures::ReleasePageTexture(TPicturePage& page) {
    page.texture.reset();
}
