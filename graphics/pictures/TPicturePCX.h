// TPicturePCX: reads run-length encoded PCX pictures, 8-bit paletted (one plane) or 24-bit
// (three planes). Every pixel is written opaque.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureFormat.h"

class TPicturePCX : public TPictureFormat {
public:
    static constexpr uint32_t kHeaderSize = 128;

    TPicturePCX() : TPictureFormat(kPCX) {}

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool Close() override { return true; }

private:
    uint8_t palette_[256][4] = {};
    bool paletted_ = false;
    uint8_t header_[kHeaderSize] = {};
};
