/*
 * Packs small images into one texture: the packer chooses a free place, AddPart uploads the pixels
 * there, and usedArea_ sums the space taken. Create must come before AddPart, as the packer starts
 * with no area. Uploads hold the texture mutex.
 */
#include "text/TSpritePartTexture.h"

#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/TMutex.h"

TSpritePartTexture::TSpritePartTexture() {
    packer_.Init(0, 0);
}

// Defined here because deleting the texture needs the complete TTexture type.
TSpritePartTexture::~TSpritePartTexture() = default;

void TSpritePartTexture::Create(uint32_t width, uint32_t height) {
    usedArea_ = 0;
    packer_.Init(int32_t(width), int32_t(height));
    texture_.reset();
    {
        TMutexLock lock(GetTextureMutex());
        if (TGraphicsSubSystem* device = GetGraphicsSubSystem()) {
            texture_.reset(device->CreateTexture());
            if (texture_) {
                texture_->Create(false, false, false, false, PIXEL_RGBA, int32_t(width), int32_t(height));
                // New storage has no defined content; the padding between glyphs must read as
                // transparent under linear filtering.
                const std::vector<uint8_t> zeros(size_t(width) * height * 4, 0);
                texture_->UpdateAll(zeros.data());
            }
        }
    }
    width_ = width;
    height_ = height;
}

void TSpritePartTexture::Reset() {
    packer_.Init(int32_t(width_), int32_t(height_));
    usedArea_ = 0;
}

void TSpritePartTexture::Destroy() {
    texture_.reset();
    // The size is zeroed before Reset so that the packer starts again without any area.
    width_ = height_ = 0;
    Reset();
}

TSpritePartRegion TSpritePartTexture::AddPart(int32_t w, int32_t h, const uint8_t* pixels) {
    // The extra column and row keep neighbouring glyphs apart under linear filtering.
    const TRect rect = packer_.FindBottomLeft(w + 1, h + 1);
    if (rect.width == 0) return {};
    packer_.Place(rect);
    if (texture_) {
        TMutexLock lock(GetTextureMutex());
        texture_->Update(rect.x, rect.y, w, h, pixels);
    }
    // Counts the padding too: a 10 x 12 image uses 11 * 13 = 143.
    usedArea_ += (w + 1) * (h + 1);
    return {float(rect.x), float(rect.y), w, h};
}

void TSpritePartTexture::Clear() {
    Reset();
    // The whole atlas is reserved for the upload; the Reset at the end gives it back.
    const TRect rect = packer_.FindBottomLeft(int32_t(width_), int32_t(height_));
    if (texture_ && rect.width > 0) {
        packer_.Place(rect);
        const std::vector<uint8_t> zeros(size_t(width_) * height_ * 4, 0);
        TMutexLock lock(GetTextureMutex());
        texture_->Update(rect.x, rect.y, int32_t(width_), int32_t(height_), zeros.data());
        usedArea_ += int32_t(width_ * height_);
    }
    Reset();
}
