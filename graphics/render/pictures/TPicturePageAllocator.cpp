// TPicturePageAllocator: one page per tile.
#include "graphics/render/pictures/TPicturePageAllocator.h"

#include <algorithm>
#include <vector>

#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

// Cuts a picture into tiles within the device's texture limit and gives each a page in the
// process-wide list. Tiles refer to pages by index, so a released slot is emptied, never erased,
// and NewPage fills the first empty one before growing the list.
int32_t TPicturePageAllocator::NewPage(int32_t width, int32_t height, int32_t bytesPerPixel) {
    std::vector<TTexturePage>& pages = TexturePages();
    auto slot = std::find_if(pages.begin(), pages.end(), [](const TTexturePage& page) { return !page.texture; });
    if (slot == pages.end()) slot = pages.emplace(pages.end());
    if (!renderer.CreatePageTexture(width, height, bytesPerPixel, *slot)) return -1;
    slot->width = float(slot->texture->width);
    slot->height = float(slot->texture->height);
    slot->bytesPerTexel = bytesPerPixel;
    slot->sizeBytes = slot->texture->width * slot->texture->height * bytesPerPixel;
    slot->usedArea = width * height;
    return int32_t(slot - pages.begin());
}

bool TPicturePageAllocator::PlaceSpriteTiles(int32_t width, int32_t height, int32_t bytesPerPixel,
                                             TTiledSprite& sprite, bool) {
    const int32_t side = std::max(1, renderer.GetMaxTextureSize());
    // Only the tile list is emptied here, not its pages; a sprite that already holds pages must go
    // through ReleaseSpriteTiles first.
    sprite.tiles.clear();
    // With a limit of 4096, a 5000 x 3000 picture gives tiles 4096 and 904 wide, both 3000 high.
    for (int32_t top = 0; top < height; top += side)
        for (int32_t left = 0; left < width; left += side) {
            TSpriteTile tile;
            tile.x0 = left;
            tile.y0 = top;
            tile.x1 = std::min(width, left + side);
            tile.y1 = std::min(height, top + side);
            tile.page = NewPage(tile.x1 - tile.x0, tile.y1 - tile.y0, bytesPerPixel);
            // The sprite's release resets the page, so the page never outlives its owner.
            if (tile.page >= 0) TexturePages()[size_t(tile.page)].owner = &sprite;
            sprite.tiles.push_back(tile);
            // The pages of the earlier tiles are given back, so a failed sprite ends with no
            // tiles; the failed tile's -1 is skipped.
            if (tile.page < 0) {
                ReleaseSpriteTiles(sprite);
                return false;
            }
        }
    return true;
}

void TPicturePageAllocator::ReleaseSpriteTiles(TTiledSprite& sprite) {
    std::vector<TTexturePage>& pages = TexturePages();
    for (const TSpriteTile& tile : sprite.tiles)
        if (tile.page >= 0 && size_t(tile.page) < pages.size()) pages[size_t(tile.page)] = TTexturePage{};
    sprite.tiles.clear();
}
