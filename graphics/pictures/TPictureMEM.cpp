// Picture memory: allocation in the heap or a pixel block, pixel access, scaling through
// swscale, cropping, canvases, mirroring, the hit-test mask and the B-spline kernel.
#include "graphics/pictures/TPictureMEM.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "graphics/pictures/TPixelBlock.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {
// Code that deals in image pixels goes through GetRow, ReadPixel and WritePixel, which hide the
// row direction and channel order held in bottomUp_ and rgbOrder_. AllocatePixels and AttachPixels
// set the buffer together with its size, stride and those two flags, so the fields have to change
// as a group. CropFrom and CreateCanvas allocate first and then leave the clipping and conversion
// to CopyRect, while ScaleFrom and MirrorHorizontally work on the stored rows directly.
constexpr int64_t kBlockStep = 1 << 20;
}

TPictureMEM::~TPictureMEM() { FreePixels(); }

// Memory in a block belongs to the block, so the pointer is just dropped there. A heap buffer is
// released with delete[], which is why a buffer given to AttachPixels without a block has to come
// from new uint8_t[].
void TPictureMEM::FreePixels() {
    if (!block_) delete[] pixels_;
    pixels_ = nullptr;
    bytesPerPixel_ = 0;
    stride_ = 0;
}

bool TPictureMEM::AllocatePixels(bool withAlpha) {
    FreePixels();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // The limit keeps the stride within 32 bits: 100000 pixels of 4 bytes are 400000 bytes a row.
    // The whole size can still reach 40000000000 bytes, so it is computed in 64 bits below.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        QEL_LOG(LOG_WARNING, u"Image size of %s is invalid", ToShownPath(GetPath()));
        return false;
    }
    pixelWidth_ = width;
    pixelHeight_ = height;
    bytesPerPixel_ = uint8_t(3 + (withAlpha ? 1 : 0));
    stride_ = width * bytesPerPixel_;
    const int64_t size = int64_t(height) * stride_;
    // The block's counters are 32-bit, and pictures in a block must not run past it.
    const bool fits = size <= INT32_MAX && (!block_ || block_->used == 0 ||
                                            int64_t(block_->used) + size <= block_->capacity);
    // A picture that has a block but does not fit it fails instead of going to the heap;
    // FreePixels decides by block_ and would never free such a buffer.
    if (fits && block_) {
        // Growing happens only while used is 0, since otherwise the fit test has already shown
        // that the size is within the capacity. It replaces the data, so older pointers into the
        // block become stale.
        if (block_->capacity < size) {
            std::free(block_->data);
            // Rounds up to whole steps of 1048576 bytes: a size of 1500000 gives 2097152.
            const int64_t rounded = (size + kBlockStep - 1) / kBlockStep * kBlockStep;
            block_->data = static_cast<uint8_t*>(std::malloc(size_t(rounded)));
            // Rounding a size just below the 32-bit limit gives 2147483648, one more than the
            // counter can hold, so the capacity is cut to INT32_MAX, which still covers the size.
            block_->capacity = block_->data ? int32_t(std::min<int64_t>(rounded, INT32_MAX)) : 0;
        }
        // The used count is read but not advanced here; until it moves on, another allocation from
        // this block gets the same address.
        if (block_->data) pixels_ = block_->data + block_->used;
    } else if (fits) {
        pixels_ = new (std::nothrow) uint8_t[size_t(size) + 1];
    }
    if (!pixels_) {
        bytesPerPixel_ = 0;
        stride_ = 0;
        QEL_LOG(LOG_ERROR, u"Could not reserve memory (%d KB) for image '%s'.", int32_t(size / 1024),
                ToShownPath(GetPath()));
        return false;
    }
    // The renderer keeps its pictures red-green-blue, top row first.
    rgbOrder_ = true;
    // ScaleFrom depends on these defaults being set here and puts its own order and direction over
    // them after allocating.
    bottomUp_ = false;
    return true;
}

void TPictureMEM::AttachPixels(uint8_t* pixels, int32_t width, int32_t height, bool withAlpha, bool rgbOrder,
                               bool bottomUp) {
    // This runs before the new pointer is stored, so the buffer passed in must not be the one this
    // picture currently owns on the heap.
    FreePixels();
    pixels_ = pixels;
    SetSize(width, height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    bytesPerPixel_ = uint8_t(3 + (withAlpha ? 1 : 0));
    stride_ = width * bytesPerPixel_;
    rgbOrder_ = rgbOrder;
    bottomUp_ = bottomUp;
}

uint8_t* TPictureMEM::GetRow(int32_t y) const {
    if (!pixels_ || y < 0 || y >= pixelHeight_) return nullptr;
    // In a bottom-up picture of 10 rows, image row 0 is stored row 9 and image row 9 is stored row
    // 0.
    const int32_t stored = bottomUp_ ? pixelHeight_ - 1 - y : y;
    return pixels_ + int64_t(stride_) * stored;
}

uint8_t* TPictureMEM::WritePixel(uint8_t* destination, uint8_t red, uint8_t green, uint8_t blue,
                                 uint8_t alpha) const {
    // Null passes through, so a writer that chains the returned pointer may run on with the null
    // GetRow gives outside the picture.
    if (!destination) return nullptr;
    destination[0] = rgbOrder_ ? red : blue;
    destination[1] = green;
    destination[2] = rgbOrder_ ? blue : red;
    if (bytesPerPixel_ == 4) destination[3] = alpha;
    return destination + bytesPerPixel_;
}

const uint8_t* TPictureMEM::ReadPixel(const uint8_t* source, uint8_t& red, uint8_t& green, uint8_t& blue,
                                      uint8_t& alpha) const {
    red = rgbOrder_ ? source[0] : source[2];
    green = source[1];
    blue = rgbOrder_ ? source[2] : source[0];
    // With 3 bytes per pixel alpha is left untouched, so callers that use it set 255 beforehand.
    if (bytesPerPixel_ == 4) alpha = source[3];
    return source + bytesPerPixel_;
}

uint32_t TPictureMEM::GetPixelColor(const wxPoint& point, float factor) const {
    const uint8_t* row = GetRow(point.y);
    if (!row || point.x < 0 || point.x >= pixelWidth_) return 0xFFFFFF;
    uint8_t r, g, b, a = 255;
    ReadPixel(row + int64_t(point.x) * bytesPerPixel_, r, g, b, a);
    // Factors below 1 darken and the fraction is cut off: 201 at 0.5 becomes 100. Factors of 1 or
    // more change nothing.
    if (factor < 1.0f) {
        r = uint8_t(r * factor);
        g = uint8_t(g * factor);
        b = uint8_t(b * factor);
    }
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

uint8_t TPictureMEM::GetAlphaAt(const wxPoint& point) const {
    if (!pixels_ || bytesPerPixel_ != 4 || point.x < 0 || point.x >= pixelWidth_ || point.y < 0 ||
        point.y >= pixelHeight_)
        return 0;
    return pixels_[int64_t(point.y) * stride_ + int64_t(point.x) * 4 + 3];
}

bool TPictureMEM::CopyRect(const TPictureMEM& source, TRect rect, const wxPoint& position) {
    if (rect.IsZero() || (rect.x == -1 && rect.y == -1 && rect.width == 0 && rect.height == 0))
        rect = TRect(0, 0, source.GetWidth(), source.GetHeight());
    // The far edges are taken before x and y are raised to 0, so a negative start cuts off the
    // left or top part instead of shifting the rectangle. The position does not move with it: the
    // first pixel kept lands there.
    int32_t right = rect.GetRight(), bottom = rect.GetBottom();
    rect.x = std::max(0, rect.x);
    rect.y = std::max(0, rect.y);
    right = std::min(right, source.pixelWidth_ - 1);
    bottom = std::min(bottom, source.pixelHeight_ - 1);
    rect.SetRight(right);
    rect.SetBottom(bottom);
    if (!pixels_ || !source.pixels_) return false;
    // The destination's far edges clip, and so does a position outside it.
    if (position.x < 0 || position.y < 0) return false;
    rect.width = std::min(rect.width, pixelWidth_ - position.x);
    rect.height = std::min(rect.height, pixelHeight_ - position.y);
    // Having nothing to copy counts as success. A position of 120 in a picture 100 wide gives a
    // width of -20 and ends here.
    if (rect.width <= 0 || rect.height <= 0) return true;
    // Rows can be copied whole when channel order and pixel size agree. The row direction need not
    // agree, as GetRow resolves it on both sides.
    const bool same = rgbOrder_ == source.rgbOrder_ && bytesPerPixel_ == source.bytesPerPixel_;
    for (int32_t y = 0; y < rect.height; ++y) {
        const uint8_t* in = source.GetRow(rect.y + y) + int64_t(rect.x) * source.bytesPerPixel_;
        uint8_t* out = GetRow(position.y + y) + int64_t(position.x) * bytesPerPixel_;
        if (same) {
            std::memcpy(out, in, size_t(rect.width) * bytesPerPixel_);
            continue;
        }
        for (int32_t x = 0; x < rect.width; ++x) {
            uint8_t r, g, b, a = 255;
            in = source.ReadPixel(in, r, g, b, a);
            out = WritePixel(out, r, g, b, a);
        }
    }
    return true;
}

bool TPictureMEM::CropFrom(const TPictureMEM& source, const TRect& rect) {
    // The buffer is not filled beforehand, so the sprite size should match the rectangle; pixels
    // the copy does not reach stay uninitialised.
    if (!AllocatePixels(source.HasAlphaFlag())) return false;
    SetAlphaFlag(source.HasAlphaFlag());
    return CopyRect(source, rect, wxPoint(0, 0));
}

bool TPictureMEM::CreateCanvas(const TPictureMEM& source, const TRect& rect, int32_t width, int32_t height,
                               const wxPoint& position, uint8_t red, uint8_t green, uint8_t blue) {
    SetSize(width, height);
    if (!AllocatePixels(source.HasAlphaFlag())) return false;
    SetAlphaFlag(source.HasAlphaFlag());
    for (int32_t y = 0; y < pixelHeight_; ++y) {
        uint8_t* pixel = GetRow(y);
        // The whole canvas is filled before the copy, because the rectangle may cover just part of
        // it. If CopyRect then rejects a negative position, the filled canvas remains.
        for (int32_t x = 0; x < pixelWidth_; ++x) pixel = WritePixel(pixel, red, green, blue, 0);
    }
    return CopyRect(source, rect, position);
}

void TPictureMEM::MirrorHorizontally() {
    if (!pixels_ || stride_ == 0 || pixelWidth_ == 0) return;
    for (int32_t y = 0; y < pixelHeight_; ++y) {
        uint8_t* row = pixels_ + int64_t(stride_) * y;
        // Whole pixels are swapped, so the channel order holds. In a row of 5, pixels 0 and 4 and
        // then 1 and 3 change places, and pixel 2 stays.
        for (int32_t left = 0, right = pixelWidth_ - 1; left < right; ++left, --right)
            std::swap_ranges(row + int64_t(left) * bytesPerPixel_, row + int64_t(left + 1) * bytesPerPixel_,
                             row + int64_t(right) * bytesPerPixel_);
    }
}

bool TPictureMEM::ScaleFrom(const TPictureMEM& source, int32_t width, int32_t height, bool bottomUp) {
    SetSize(std::max(1, width), std::max(1, height));
    const bool alpha = source.bytesPerPixel_ == 4;
    if (!AllocatePixels(alpha) || !source.pixels_) return false;
    // Set after AllocatePixels, which resets both flags. The bytes are resampled without
    // reordering, so the channel order has to be taken over from the source.
    bottomUp_ = bottomUp;
    rgbOrder_ = source.rgbOrder_;
    SetAlphaFlag(alpha);
    // At equal size the rows are copied as they are. Both have the same bytes per pixel by now, so
    // the strides match as well.
    if (GetWidth() == source.GetWidth() && GetHeight() == source.GetHeight() &&
        source.pixelWidth_ == pixelWidth_ && source.pixelHeight_ == pixelHeight_) {
        std::memcpy(pixels_, source.pixels_, size_t(int64_t(pixelHeight_) * stride_));
        return true;
    }
    // Every source row takes part, the last one included.
    const int srcWidth = std::max(1, source.pixelWidth_);
    const int srcHeight = std::max(1, source.pixelHeight_);
    // The format names red first even for a blue-first picture. That does no harm, because input
    // and output use the same format and rgbOrder_ tells which channel is which.
    const AVPixelFormat format = alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
    SwsContext* context = sws_getCachedContext(nullptr, srcWidth, srcHeight, format, pixelWidth_, pixelHeight_,
                                               format, SWS_LANCZOS, nullptr, nullptr, nullptr);
    if (!context)
        context = sws_getCachedContext(nullptr, srcWidth, srcHeight, format, pixelWidth_, pixelHeight_, format,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context) {
        QEL_LOG(LOG_ERROR, u"Cannot initialize the conversion context");
        return false;
    }
    const uint8_t* srcPlanes[1] = {source.pixels_};
    const int srcStrides[1] = {source.stride_};
    uint8_t* dstPlanes[1] = {pixels_};
    const int dstStrides[1] = {stride_};
    sws_scale(context, srcPlanes, srcStrides, 0, srcHeight, dstPlanes, dstStrides);
    sws_freeContext(context);
    return true;
}

bool TPictureMEM::BuildAlphaMask(std::unique_ptr<uint8_t[]>& mask, int32_t& rowBytes) const {
    // A width of 33 has 9 cells and needs 2 bytes; a width of 100 has 25 cells and needs 4.
    rowBytes = ((pixelWidth_ + 3) / 4 + 7) / 8;
    if (bytesPerPixel_ != 4 || !pixels_) return false;
    const int32_t rows = (pixelHeight_ + 3) / 4;
    // The trailing parentheses zero the mask, which matters because the loop only ever sets bits.
    mask.reset(new uint8_t[size_t(int64_t(rowBytes) * rows)]());
    for (int32_t j = 0; j < rows; ++j) {
        const uint8_t* row = GetRow(4 * j);
        // Cell 10 is bit 2 of byte 1. The last cell may be narrower than 4 pixels, but its left
        // pixel still lies inside the row.
        for (int32_t i = 0; 4 * i < pixelWidth_; ++i)
            if (row[int64_t(4 * i) * 4 + 3] < 127) mask[int64_t(j) * rowBytes + i / 8] |= uint8_t(1 << (i % 8));
    }
    return true;
}

double BSplineWeight(double x) {
    if (x < -2 || x > 2) return 0;
    const auto cube = [](double t) { return t > 0 ? t * t * t : 0.0; };
    // Terms whose argument is not positive drop out: x = 0 gives (8 - 4) / 6 = 2/3 and x = 1 gives
    // (27 - 32 + 6) / 6 = 1/6. The range test above is needed, since the sum does not return to 0
    // by itself: at x = 3 it would be -1/6.
    return (cube(x + 2) - 4 * cube(x + 1) + 6 * cube(x) - 4 * cube(x - 1)) / 6;
}
