// TPictureJPG: reads JPEG pictures from a stream with libjpeg-turbo. Grey pictures come out
// with equal red, green and blue; CMYK pictures are converted to RGB; alpha is always 255.
// A file cut off inside a sequential image keeps the rows decoded before the data ran out.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureFormat.h"

class TPictureJPG : public TPictureFormat {
public:
    TPictureJPG() : TPictureFormat(kJPG) {}

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool Close() override { return true; }
};
