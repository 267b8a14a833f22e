// The seam to the picture code's page allocator: it decides where a picture's tiles go on
// the texture pages. The picture code installs it at start-up.
#pragma once

#include <cstdint>

class GraphicsInterface;
class TTiledSprite;

class TPageAllocator {
public:
    virtual ~TPageAllocator() = default;
    // Fills the sprite's tiles with their source rectangles in the picture and their page
    // positions, creating pages through GraphicsInterface::CreatePageTexture as needed.
    virtual bool PlaceSpriteTiles(int32_t width, int32_t height, int32_t bytesPerPixel, TTiledSprite& sprite,
                                  bool keep) = 0;
    virtual void ReleaseSpriteTiles(TTiledSprite& sprite) = 0;
    virtual void ResetPage(int32_t page) = 0;
    // An RGBA block of width x height (multiples of 4) through the block compressor onto
    // the tile's page; by default on the graphics card (CompressTextureDXT5).
    virtual void CompressTile(GraphicsInterface& renderer, const uint8_t* pixels, int32_t width, int32_t height,
                              TTiledSprite& sprite, int32_t tile);
};

TPageAllocator* GetPageAllocator();
void SetPageAllocator(TPageAllocator* allocator);
