// TPictureSVG: reads SVG documents with librsvg. The header reports the size at 96 dots per
// inch (the viewBox when the document gives no absolute size), rounded up; the image is
// rendered at the picture object's scale factor into premultiplied RGBA.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureFormat.h"

typedef struct _RsvgHandle RsvgHandle;

class TPictureSVG : public TPictureFormat {
public:
    static constexpr double kDotsPerInch = 96.0;

    TPictureSVG() : TPictureFormat(kSVG) {}
    ~TPictureSVG() override;

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool Close() override;

private:
    RsvgHandle* image_ = nullptr;
    double imageWidth_ = 0;
    double imageHeight_ = 0;
};
