// Texture pages: shared textures that hold the tiles of many sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/TTexture.h"

class TTiledSprite;

struct TPageTexture {
    std::unique_ptr<TTexture> texture;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerTexel = 0;
    int32_t reserved = 0;
};

struct TTexturePage {
    std::unique_ptr<TPageTexture> texture;
    float width = 0;
    float height = 0;
    int32_t sizeBytes = 0;
    int32_t bytesPerTexel = 0;
    // Texels taken by tiles, and the sprite whose tiles they are (null: none or unknown).
    int32_t usedArea = 0;
    const TTiledSprite* owner = nullptr;
};

// The process's pages; a tile names its page by index.
std::vector<TTexturePage>& TexturePages();
