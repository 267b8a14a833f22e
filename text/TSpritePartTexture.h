// TSpritePartTexture: one RGBA texture whose free space a rectangle packer hands out to
// small images (the glyph atlas of a TrueType font). Regions are never freed one by one;
// the whole atlas is reset instead.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/pictures/TRectPacker.h"

class TTexture;

class BaseTexture {
public:
    virtual ~BaseTexture() = default;
};

struct TSpritePartRegion {
    float x = 0;
    float y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class TSpritePartTexture : public BaseTexture {
public:
    TSpritePartTexture();
    ~TSpritePartTexture() override;

    // Without a graphics device the texture stays null and only the packer works.
    void Create(uint32_t width, uint32_t height);
    void Reset();
    // Deletes the texture; the next Create makes a new one.
    void Destroy();
    // Width 0 when there is no room; nothing is uploaded then.
    TSpritePartRegion AddPart(int32_t w, int32_t h, const uint8_t* pixels);
    // Uploads a zero-filled image of the whole atlas and leaves it empty.
    void Clear();

    TTexture* GetTexture() const { return texture_.get(); }
    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }
    int32_t GetUsedArea() const { return usedArea_; }

private:
    std::unique_ptr<TTexture> texture_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    TRectPacker packer_;
    int32_t usedArea_ = 0;
};
