// OwnPageAllocator: a page allocator for benchmarks that gives every sprite a texture page of
// its own on the renderer, so that pictures made in a benchmark draw without the engine's
// page packing.
#pragma once

#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TPageAllocator.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

class OwnPageAllocator : public TPageAllocator {
public:
    explicit OwnPageAllocator(GraphicsInterface& r) : renderer(r) {}
    bool PlaceSpriteTiles(int32_t width, int32_t height, int32_t bpp, TTiledSprite& sprite, bool) override {
        TexturePages().emplace_back();
        if (!renderer.CreatePageTexture(width, height, bpp, TexturePages().back())) return false;
        TexturePages().back().width = float(width);
        TexturePages().back().height = float(height);
        sprite.SetSingleTile(0, 0, width, height, int32_t(TexturePages().size() - 1));
        return true;
    }
    void ReleaseSpriteTiles(TTiledSprite&) override {}
    void ResetPage(int32_t) override {}
    GraphicsInterface& renderer;
};
