// TTiledSprite: a picture's sprite record as the renderer lays it out, its pixels cut into
// tiles that live on shared texture pages or in textures of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/TSpriteHandle.h"

class TFramebuffer;
class TTexture;

// Edge flags: the tile carries a one-pixel border on that side.
enum TileEdge : int32_t { EDGE_LEFT = 1, EDGE_RIGHT = 2, EDGE_TOP = 4, EDGE_BOTTOM = 8 };

struct TSpriteTile {
    // In sprite pixels, end exclusive.
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float pageX = 0, pageY = 0;
    // The rectangle of the own texture when the tile has no page.
    int32_t ownX0 = 0, ownY0 = 0, ownX1 = 0, ownY1 = 0;
    int32_t page = -1;
    TTexture* ownTexture = nullptr;
    // A tile without page or own texture shows this target's colour texture.
    TFramebuffer* renderTarget = nullptr;
    int32_t edges = 0;
    // Every texel of the tile's page has alpha 255.
    bool opaque = false;
};

class TTiledSprite : public TSpriteHandle {
public:
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TSpriteTile> tiles;
    int32_t leftFill = 0;
    int32_t topFill = 0;
    // Red in bits 0-7, alpha in 24-31.
    uint32_t fillColor = 0;

    // One tile covering (x0, y0)-(x1, y1) of the page.
    void SetSingleTile(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t page);
};
