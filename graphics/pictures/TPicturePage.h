// TPicturePage: one texture of the back end with the packer that tracks its used space.
// A page without texture is a free slot of the page table.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/TTexture.h"
#include "graphics/pictures/TRectPacker.h"

struct TPicturePage {
    std::unique_ptr<TTexture> texture;
    float width = 0;
    float height = 0;
    int32_t usedArea = 0;
    int32_t bytesPerTexel = 0;
    TRectPacker packer;

    float GetOccupancy() const { return float(usedArea) / (width * height); }
};
