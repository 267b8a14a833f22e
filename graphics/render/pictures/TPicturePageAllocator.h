// TPicturePageAllocator: places a picture's tiles on texture pages of their own, each tile at
// most the device's largest texture. A page is freed when its sprite goes and its slot in the
// page list is taken again by the next tile.
#pragma once

#include <cstdint>

#include "graphics/render/TPageAllocator.h"

class GraphicsInterface;

class TPicturePageAllocator final : public TPageAllocator {
public:
    explicit TPicturePageAllocator(GraphicsInterface& renderer) : renderer(renderer) {}

    bool PlaceSpriteTiles(int32_t width, int32_t height, int32_t bytesPerPixel, TTiledSprite& sprite,
                          bool keep) override;
    void ReleaseSpriteTiles(TTiledSprite& sprite) override;
    // Pages hold one tile each and are freed with their sprite: no packing state to reset.
    void ResetPage(int32_t) override {}

private:
    // A free slot of the page list, or a new one; -1 when the page cannot be made.
    int32_t NewPage(int32_t width, int32_t height, int32_t bytesPerPixel);

    GraphicsInterface& renderer;
};
