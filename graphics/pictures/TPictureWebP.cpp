// The WebP codec.
#include "graphics/pictures/TPictureWebP.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>

#include "files/PasswordTransform.h"
#include "files/TFile.h"
#include "graphics/pictures/PremultiplyFunctions.h"
#include "graphics/pictures/TPictureMEM.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "graphics/pictures/PictureFileWriting.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {
// Reaches just past the last size field that ReadHeader uses, at bytes 27 to 29.
constexpr size_t kHeaderBytes = 30;
constexpr int32_t kDumpLimit = 200;

// Little-endian: the bytes 7F 07 00 give 0x77F, which is 1919.
uint32_t Bytes24(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }
uint32_t Bytes16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// Works in place and does nothing for plain streams. The transform is given the member name, or
// the path when there is no member name.
void Unscramble(const TFile& stream, uint8_t* bytes, size_t size) {
    if (stream.IsHeaderEnciphered())
        TransformPictureHeader(bytes, size, stream.GetMemberName().empty() ? stream.GetPathRef() : stream.GetMemberName());
}

// The first bytes of a refused file, ten per line, at the info level.
void DumpStart(const uint8_t* data, int64_t size) {
    if (!LogLevelEnabled(LOG_INFO)) return;
    const int64_t end = std::min<int64_t>(size, kDumpLimit);
    for (int64_t line = 0; line + 10 < end; line += 10) {
        // A line takes 9 characters for the offset, 30 for the hex bytes, 10 for the text and the
        // final zero: 50 in all.
        char text[80];
        int used = std::snprintf(text, sizeof text, "%08x ", unsigned(line));
        for (int i = 0; i < 10; ++i) used += std::snprintf(text + used, sizeof text - size_t(used), "%02x ", data[line + i]);
        for (int i = 0; i < 10; ++i) {
            const uint8_t c = data[line + i];
            text[used++] = c < 32 || c >= 128 ? '.' : char(c);
        }
        text[used] = 0;
        LogPrintf(LOG_INFO, u"%s", Utf8ToWxString(text));
    }
}

// The encoder may call this several times with successive pieces of the file. Returning 0 for a
// short write makes WebPEncode stop and fail.
int WriteWebPToFile(const uint8_t* data, size_t size, const WebPPicture* picture) {
    auto* file = static_cast<wxFile*>(picture->custom_ptr);
    return file->Write(data, uint32_t(size)) == size ? 1 : 0;
}
} // namespace

// A length the stream cannot tell is a read failure, never a size.
bool TPictureWebP::ReadWholeFile(TFile& stream) {
    // Clears the old state first, so that a failed read leaves data_ null, which GetFeatures and
    // ReadImageFromMemory test for.
    owned_.clear();
    data_ = nullptr;
    size_ = 0;
    const int64_t length = stream.GetLength();
    if (length <= 0 || length > INT32_MAX || !stream.Seek(0, 0)) return false;
    owned_.resize(size_t(length));
    if (stream.Read(owned_.data(), uint32_t(length)) != uint32_t(length)) {
        owned_.clear();
        return false;
    }
    Unscramble(stream, owned_.data(), owned_.size());
    data_ = owned_.data();
    size_ = length;
    return true;
}

// Sets width_ and height_ from the loaded data, and changes neither on failure. Without data it
// reports an error status instead of calling the library.
bool TPictureWebP::GetFeatures(TFile& stream) {
    WebPBitstreamFeatures features;
    const VP8StatusCode status = data_ ? WebPGetFeatures(data_, size_t(size_), &features) : VP8_STATUS_NOT_ENOUGH_DATA;
    if (status == VP8_STATUS_OK) {
        width_ = features.width;
        height_ = features.height;
        return true;
    }
    const wxString& name = stream.GetPathRef();
    QEL_LOG(LOG_ERROR, u"File %s %s has wrong format, error %d", ExtractFileName(name), ExtractFileBaseName(name),
            int32_t(status));
    if (data_) DumpStart(data_, size_);
    return false;
}

// Takes the size from the first 30 bytes for the two chunk types tested below. Any other type,
// such as lossless VP8L, has the whole file loaded and examined by the library.
bool TPictureWebP::ReadHeader(TFile& stream, int32_t& width, int32_t& height) {
    uint8_t header[kHeaderBytes] = {};
    if (!stream.Seek(0, 0)) return false;
    stream.Read(header, kHeaderBytes);
    Unscramble(stream, header, kHeaderBytes);
    if (std::memcmp(header + 12, "VP8X", 4) == 0) {
        // The extended header stores each side minus one in 24 bits, so a stored 1919 means 1920.
        width = width_ = int32_t(1 + Bytes24(header + 24));
        height = height_ = int32_t(1 + Bytes24(header + 27));
        if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
            QEL_LOG(LOG_ERROR, u"error invalid size %dx%d", width, height);
            return false;
        }
        return true;
    }
    // The trailing space is part of the tag and tells it apart from VP8L and VP8X.
    if (std::memcmp(header + 12, "VP8 ", 4) == 0) {
        if (header[23] == 0x9D && header[24] == 0x01 && header[25] == 0x2A) {
            // The low 14 bits are the size and the top two a scaling hint: bytes 80 47 read as
            // 0x4780, and the mask leaves 0x0780, which is 1920. The members width_ and height_
            // are not set on this path; ReadImage gets them from GetFeatures.
            width = int32_t(Bytes16(header + 26) & 0x3FFF);
            height = int32_t(Bytes16(header + 28) & 0x3FFF);
            return true;
        }
        QEL_LOG(LOG_ERROR, u"error VP8 detected but no chunk sign");
        return false;
    }
    if (!ReadWholeFile(stream)) return false;
    if (!GetFeatures(stream)) return false;
    width = width_;
    height = height_;
    return true;
}

// Relies on width_ and height_ describing this same data, so GetFeatures or ReadHeaderFromMemory
// has to succeed first.
bool TPictureWebP::Decode(TPictureMEM& picture, const uint8_t* data, int64_t size) {
    // The decoder writes width x height x 4 bytes; the picture must hold exactly that.
    if (!picture.GetPixels() || picture.GetBytesPerPixel() != 4 || picture.GetPixelWidth() != width_ ||
        picture.GetPixelHeight() != height_ || picture.IsBottomUp())
        return false;
    const size_t bytes = size_t(width_) * size_t(height_) * 4;
    return WebPDecodeRGBAInto(data, size_t(size), picture.GetPixels(), bytes, width_ * 4) != nullptr;
}

// Loads the file again and refreshes width_ and height_, so it does not depend on what ReadHeader
// left behind. The picture must already be allocated at the size found here, or Decode refuses it.
bool TPictureWebP::ReadImage(TFile& stream, TPictureMEM& picture) {
    if (!ReadWholeFile(stream)) return false;
    if (!GetFeatures(stream)) {
        Close();
        return false;
    }
    const bool ok = Decode(picture, data_, size_);
    // The library delivers colours not multiplied by alpha, so this is done afterwards, for
    // pictures that ask for it.
    if (ok && picture.GetPremultiply()) PremultiplyPixels(picture.GetPixels(), int64_t(width_) * height_);
    Close();
    return ok;
}

// Keeps the caller's pointer without copying, so the buffer must stay alive until
// ReadImageFromMemory has run.
bool TPictureWebP::ReadHeaderFromMemory(const uint8_t* data, int32_t size, int32_t& width, int32_t& height) {
    Close();
    if (!data || size <= 0) return false;
    data_ = data;
    size_ = size;
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(data, size_t(size), &features);
    if (status != VP8_STATUS_OK) {
        QEL_LOG(LOG_ERROR, u"Load from memory failed, error %d", int32_t(status));
        return false;
    }
    width = width_ = features.width;
    height = height_ = features.height;
    return true;
}

// Works once per ReadHeaderFromMemory: the pointer is dropped whether or not decoding succeeds,
// and a second call returns false.
bool TPictureWebP::ReadImageFromMemory(TPictureMEM& picture) {
    if (!data_) return false;
    const bool ok = Decode(picture, data_, size_);
    data_ = nullptr;
    size_ = 0;
    return ok;
}

bool TPictureWebP::Close() {
    owned_.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory of the whole file to be
    // given back.
    owned_.shrink_to_fit();
    data_ = nullptr;
    size_ = 0;
    return true;
}

bool TPictureWebP::Write(const wxString& path, TPictureMEM& picture, int32_t width, int32_t height, int32_t,
                         bool) {
    wxFile file;
    // Once the part file is open, each return goes through FinishPartFile with the outcome.
    if (!OpenPartFile(file, path)) {
        QEL_LOG(LOG_WARNING, u"Could not create webp-file %s", ToShownPath(path));
        return false;
    }
    const int32_t bpp = picture.GetBytesPerPixel();
    // The area may be smaller than the picture; then the first width pixels of the first height
    // rows are written.
    if (!picture.GetPixels() || width <= 0 || height <= 0 || width > picture.GetPixelWidth() ||
        height > picture.GetPixelHeight() || (bpp != 3 && bpp != 4))
        return FinishPartFile(file, path, false);
    WebPPicture webp;
    WebPConfig config;
    // The preset fills the whole configuration, so the individual settings must come after it.
    if (!WebPPictureInit(&webp) || !WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 85.0f))
        return FinishPartFile(file, path, false);
    config.quality = 85.0f;
    config.alpha_quality = 85;
    config.filter_strength = 20;
    config.use_sharp_yuv = 1;
    // The encoder takes 32-bit ARGB words: blue, green, red, alpha bytes, top row first.
    std::vector<uint32_t> argb(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x, in += bpp) {
            uint8_t r, g, b, a = 255;
            picture.ReadPixel(in, r, g, b, a);
            // Red 255, green 128, blue 0 and alpha 255 give 0xFFFF8000.
            argb[size_t(y) * size_t(width) + size_t(x)] = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
    }
    // Makes the encoder read the argb buffer instead of the YUV planes.
    webp.use_argb = 1;
    webp.width = width;
    webp.height = height;
    webp.argb = argb.data();
    // Counted in pixels, not bytes.
    webp.argb_stride = width;
    webp.writer = WriteWebPToFile;
    webp.custom_ptr = &file;
    const bool ok = WebPEncode(&config, &webp) != 0;
    // Frees only what the library allocated; the pixel buffer still belongs to the vector.
    WebPPictureFree(&webp);
    return FinishPartFile(file, path, ok);
}
