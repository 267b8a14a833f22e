// The SVG reader.
#include "graphics/pictures/TPictureSVG.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <vector>

#include "files/TFile.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureMEM.h"

namespace {
// Intrinsic size in pixels, else the viewBox's.
bool DocumentSize(RsvgHandle* handle, double& width, double& height) {
    // Fails when width or height is missing or relative. An SVG with width 100% and viewBox 0 0
    // 640 480 gets 640x480 from the fallback below.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return true;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lengthWidth, lengthHeight;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthWidth, &hasHeight, &lengthHeight, &hasViewBox,
                                         &viewBox);
    if (!hasViewBox) return false;
    width = viewBox.width;
    height = viewBox.height;
    return true;
}
} // namespace

TPictureSVG::~TPictureSVG() { Close(); }

// May be called repeatedly, because the pointer is cleared after its reference is given up.
bool TPictureSVG::Close() {
    if (image_) g_object_unref(image_);
    image_ = nullptr;
    return true;
}

bool TPictureSVG::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    // Drops the document of an earlier call, whose reference would otherwise be lost when image_
    // is overwritten.
    Close();
    const int64_t length = stream.GetLength();
    if (length <= 0 || length > INT32_MAX || !stream.Seek(0, 0)) return false;
    std::vector<uint8_t> text(static_cast<size_t>(length));
    if (stream.Read(text.data(), uint32_t(length)) != uint32_t(length)) return false;
    // Without a base file the document cannot reach other files.
    image_ = rsvg_handle_new_from_data(text.data(), gsize(length), nullptr);
    if (!image_) return false;
    // Must precede DocumentSize, since physical units are converted with this value: 25.4mm
    // becomes 96 pixels.
    rsvg_handle_set_dpi(image_, kDotsPerInch);
    // The negated comparisons also refuse NaN, and the upper limits keep the casts to int32_t in
    // range.
    if (!DocumentSize(image_, imageWidth_, imageHeight_) || !(imageWidth_ >= 0) || !(imageHeight_ >= 0) ||
        imageWidth_ > INT32_MAX || imageHeight_ > INT32_MAX) {
        Close();
        return false;
    }
    width = int32_t(std::ceil(imageWidth_));
    height = int32_t(std::ceil(imageHeight_));
    return true;
}

// Needs a successful ReadHeader first and pixels already allocated. The stream is not used,
// because image_ holds the parsed document, and image_ stays open afterwards.
bool TPictureSVG::ReadImage(TFile&, TPictureMEM& picture) {
    if (!image_ || !picture.GetPixels()) return false;
    const auto* object = dynamic_cast<const TPictureIO*>(&picture);
    const double scale = object ? object->GetScaleFactor() : 1.0;
    const int32_t width = picture.GetPixelWidth(), height = picture.GetPixelHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // destroyed like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* context = cairo_create(surface);
    // Uses the unrounded size, so the scale is not applied to the rounding: a width of 100.2 is
    // reported as 101, but at scale 2 it renders 200.4 wide.
    const RsvgRectangle viewport = {0, 0, imageWidth_ * scale, imageHeight_ * scale};
    const bool ok = rsvg_handle_render_document(image_, context, &viewport, nullptr);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    if (ok) {
        // Cairo keeps premultiplied 0xAARRGGBB words.
        const uint8_t* data = cairo_image_surface_get_data(surface);
        const int32_t stride = cairo_image_surface_get_stride(surface);
        for (int32_t y = 0; y < height; ++y) {
            // Reading whole words makes the shifts independent of byte order: 0x80402010 gives red
            // 64, green 32, blue 16, alpha 128.
            const auto* in = reinterpret_cast<const uint32_t*>(data + int64_t(y) * stride);
            uint8_t* out = picture.GetRow(y);
            for (int32_t x = 0; x < width; ++x)
                out = picture.WritePixel(out, uint8_t(in[x] >> 16), uint8_t(in[x] >> 8), uint8_t(in[x]),
                                         uint8_t(in[x] >> 24));
        }
    }
    // Comes after the copy, since data points into memory that the surface owns.
    cairo_surface_destroy(surface);
    return ok;
}
