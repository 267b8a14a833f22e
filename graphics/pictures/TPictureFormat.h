// TPictureFormat: one picture file format. A codec object serves one read (header, then
// image, then Close) or one write, and is deleted afterwards; Close must run before the
// destructor.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TFile;
class TPictureMEM;

class TPictureFormat {
public:
    enum : int32_t { kJPG = 1, kPCX = 2, kPNG = 3, kGIF = 4, kWebP = 5, kSVG = 6 };

    explicit TPictureFormat(int32_t id) : formatId_(id) {}
    virtual ~TPictureFormat() = default;
    TPictureFormat(const TPictureFormat&) = delete;
    TPictureFormat& operator=(const TPictureFormat&) = delete;

    // Reads what is needed to know the size; keeps the decoder state ReadImage needs.
    virtual bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) = 0;
    // The codec keeps a reference to the caller's bytes, which must live until
    // ReadImageFromMemory returns.
    virtual bool ReadHeaderFromMemory(const uint8_t* data, int32_t size, int32_t& width, int32_t& height);
    virtual bool ReadImageFromMemory(TPictureMEM& picture);
    virtual bool ReadImage(TFile& stream, TPictureMEM& picture) = 0;
    virtual bool Close() = 0;
    virtual bool Write(const wxString& path, TPictureMEM& picture, int32_t width, int32_t height,
                       int32_t bytesPerPixel, bool withAlpha);

    int32_t GetFormatId() const { return formatId_; }

private:
    int32_t formatId_;
};
