// TPictureGIF: reads the first image of a GIF file with its own LZW decoder. Transparency
// and animation are ignored: every pixel is written opaque.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureFormat.h"

class TPictureGIF : public TPictureFormat {
public:
    TPictureGIF() : TPictureFormat(kGIF) {}

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool Close() override { return true; }

private:
    bool ReadColourTable(TFile& stream, uint8_t packed);
    bool SkipSubBlocks(TFile& stream);
    bool FillSubBlock(TFile& stream);
    bool NextByte(TFile& stream, uint8_t& byte);
    bool ReadCode(TFile& stream, int32_t& code);

    int32_t imageHeight_ = 0;
    int32_t imageWidth_ = 0;
    bool interlaced_ = false;
    int32_t codeSize_ = 0;
    int32_t subBlockLeft_ = 0;
    int32_t bitsLeft_ = 0;
    uint8_t currentByte_ = 0;
    uint8_t subBlock_[255] = {};
    int32_t subBlockPosition_ = 0;
    uint8_t minimumCodeSize_ = 0;
    uint8_t palette_[256][4] = {};
};
