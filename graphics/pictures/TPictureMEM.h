// TPictureMEM: a sprite value with a decoded pixel buffer (3 or 4 bytes per pixel, rows
// unpadded), optionally placed in a renderer-owned TPixelBlock. The base of TPictureIO.
#pragma once

#include <cstdint>
#include <memory>

#include "files/TSprite.h"
#include "platform/TRect.h"

struct TPixelBlock;

class TPictureMEM : public TSprite {
public:
    // Sprite flag bit 0: the picture has an alpha channel worth saving.
    static constexpr int32_t kFlagAlpha = 1;
    static constexpr int32_t kMaxSide = 100000;

    TPictureMEM() = default;
    explicit TPictureMEM(const TSprite& sprite) : TSprite(sprite) {}
    ~TPictureMEM() override;
    TPictureMEM(const TPictureMEM&) = delete;
    TPictureMEM& operator=(const TPictureMEM&) = delete;

    // A new buffer of the sprite size; false (with a log line) for sides outside 0..100000
    // or when memory runs out.
    bool AllocatePixels(bool withAlpha);
    // Pixel width and height stay.
    void FreePixels();
    uint8_t* GetPixels() const { return pixels_; }
    void SetMemoryBlock(TPixelBlock* block) { block_ = block; }
    TPixelBlock* GetMemoryBlock() const { return block_; }
    // Adopts the buffer without copying; it is freed later unless a memory block is set.
    void AttachPixels(uint8_t* pixels, int32_t width, int32_t height, bool withAlpha, bool rgbOrder, bool bottomUp);
    // Forgets the buffer without freeing it.
    void DetachPixels() { pixels_ = nullptr; }

    // Image row y (row 0 is the last stored row of a bottom-up picture); null outside.
    uint8_t* GetRow(int32_t y) const;
    // Stores in the picture's channel order, alpha only with 4 bytes per pixel.
    uint8_t* WritePixel(uint8_t* destination, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) const;
    const uint8_t* ReadPixel(const uint8_t* source, uint8_t& red, uint8_t& green, uint8_t& blue,
                             uint8_t& alpha) const;
    // Red in bits 0-7; 0xFFFFFF outside or without pixels.
    uint32_t GetPixelColor(const wxPoint& point, float factor) const;
    // The alpha of pixel x in stored row y (not the image row of a bottom-up picture); 0 outside,
    // without pixels or without an alpha channel.
    uint8_t GetAlphaAt(const wxPoint& point) const;
    // The bytes of the stored rows; 0 without pixels.
    int32_t GetDataSize() const { return pixels_ ? stride_ * pixelHeight_ : 0; }

    // Copies a rectangle of the source (all zeros, or x = y = -1 with no size: the whole
    // source) to a position in this picture, clipped to both; false without pixels.
    bool CopyRect(const TPictureMEM& source, TRect rect, const wxPoint& position);
    // Copies a rectangle of the source to (0, 0) of a new buffer of the sprite size, which the
    // caller sets first; the alpha flag comes from the source.
    bool CropFrom(const TPictureMEM& source, const TRect& rect);
    // A new buffer of width x height filled with the colour at alpha 0, with the source's
    // rectangle copied to the position; the alpha flag comes from the source.
    bool CreateCanvas(const TPictureMEM& source, const TRect& rect, int32_t width, int32_t height,
                      const wxPoint& position, uint8_t red, uint8_t green, uint8_t blue);
    // Reverses the pixel order of every row.
    void MirrorHorizontally();
    // Resamples the source into this picture. Rows pass in stored order and channels are not
    // swapped.
    bool ScaleFrom(const TPictureMEM& source, int32_t width, int32_t height, bool bottomUp);
    // One bit per 4x4 cell, least significant bit first, set where the cell's top-left pixel
    // has alpha below 127. rowBytes is written even on failure.
    bool BuildAlphaMask(std::unique_ptr<uint8_t[]>& mask, int32_t& rowBytes) const;

    int32_t GetPixelWidth() const { return pixelWidth_; }
    int32_t GetPixelHeight() const { return pixelHeight_; }
    int32_t GetBytesPerPixel() const { return bytesPerPixel_; }
    int32_t GetStride() const { return stride_; }
    bool GetPremultiply() const { return premultiply_; }
    void SetPremultiply(bool on) { premultiply_ = on; }
    bool IsBottomUp() const { return bottomUp_; }
    bool IsRgbOrder() const { return rgbOrder_; }
    bool HasAlphaFlag() const { return (GetFlags() & kFlagAlpha) != 0; }
    void SetAlphaFlag(bool on) { SetFlags(on ? (GetFlags() | kFlagAlpha) : (GetFlags() & ~kFlagAlpha)); }

private:
    TPixelBlock* block_ = nullptr;
    uint8_t* pixels_ = nullptr;
    int32_t pixelWidth_ = 0;
    int32_t pixelHeight_ = 0;
    uint8_t bytesPerPixel_ = 0;
    int32_t stride_ = 0;
    bool premultiply_ = true;
    bool bottomUp_ = false;
    bool rgbOrder_ = true;
};

// The cubic B-spline kernel over [-2, 2]; 0 outside.
double BSplineWeight(double x);
