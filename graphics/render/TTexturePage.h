// Texture pages: shared textures that hold the tiles of many sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/TTexture.h"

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
};

// The process's pages; a tile names its page by index.
std::vector<TTexturePage>& TexturePages();
