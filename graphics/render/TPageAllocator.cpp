// The installed page allocator and the page list.
#include "graphics/render/TPageAllocator.h"

#include "graphics/render/TextureCompression.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

namespace {
// Keeps the installed allocator, a plain pointer that is not owned here, and the shared page list,
// created on first use. Tiles name their pages by index into that list; compressing a tile does
// nothing when its index is out of range or the page has no texture.
TPageAllocator* pageAllocator = nullptr;
}

TPageAllocator* GetPageAllocator() {
    return pageAllocator;
}
void SetPageAllocator(TPageAllocator* a) {
    pageAllocator = a;
}

void TPageAllocator::CompressTile(GraphicsInterface& renderer, const uint8_t* pixels, int32_t width, int32_t height,
                                  TTiledSprite& sprite, int32_t tile) {
    const int32_t page = sprite.tiles[size_t(tile)].page;
    if (page < 0 || size_t(page) >= TexturePages().size() || !TexturePages()[size_t(page)].texture) return;
    CompressTextureDXT5(renderer, pixels, width, height, TexturePages()[size_t(page)].texture->texture.get());
}

std::vector<TTexturePage>& TexturePages() {
    static std::vector<TTexturePage> pages;
    return pages;
}
