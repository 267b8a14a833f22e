// The seam to the picture code for pictures that show renderer memory (screenshots).
#pragma once

#include <cstdint>

struct TMemoryBlock;

class TPicturePixels {
public:
    virtual ~TPicturePixels() = default;
    // Format 0: three bytes per pixel.
    virtual void SetPixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t format) = 0;
    virtual void SetMemoryBlock(TMemoryBlock* block) = 0;
    virtual void ReleasePixels() = 0;
};
