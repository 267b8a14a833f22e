// TPictureWebP: the WebP codec over libwebp. Reads the size of the common layouts from the
// file header itself and hands whole files to libwebp; writes lossy files at quality 85.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/pictures/TPictureFormat.h"

class TPictureWebP : public TPictureFormat {
public:
    // Canvas sides the header reader accepts.
    static constexpr int32_t kMaxSide = 19999;

    TPictureWebP() : TPictureFormat(kWebP) {}

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadHeaderFromMemory(const uint8_t* data, int32_t size, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool ReadImageFromMemory(TPictureMEM& picture) override;
    bool Close() override;
    bool Write(const wxString& path, TPictureMEM& picture, int32_t width, int32_t height, int32_t bytesPerPixel,
               bool withAlpha) override;

private:
    bool ReadWholeFile(TFile& stream);
    bool GetFeatures(TFile& stream);
    bool Decode(TPictureMEM& picture, const uint8_t* data, int64_t size);

    std::vector<uint8_t> owned_;
    const uint8_t* data_ = nullptr;
    int64_t size_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
