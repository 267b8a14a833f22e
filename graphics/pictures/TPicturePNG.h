// TPicturePNG: the PNG codec over libpng. Reads from a stream (bounded to a container
// member's window) or from memory, writes palette, RGB or RGBA files with text chunks.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureFormat.h"

struct png_struct_def;
struct png_info_def;

class TPicturePNG : public TPictureFormat {
public:
    TPicturePNG() : TPictureFormat(kPNG) {}
    ~TPicturePNG() override;

    bool ReadHeader(TFile& stream, int32_t& width, int32_t& height) override;
    bool ReadHeaderFromMemory(const uint8_t* data, int32_t size, int32_t& width, int32_t& height) override;
    bool ReadImage(TFile& stream, TPictureMEM& picture) override;
    bool ReadImageFromMemory(TPictureMEM& picture) override;
    bool Close() override;
    bool Write(const wxString& path, TPictureMEM& picture, int32_t width, int32_t height, int32_t bytesPerPixel,
               bool withAlpha) override;

    int32_t GetColorType() const { return colorType_; }

    // What libpng's read callbacks see.
    struct ReadContext {
        TFile* stream = nullptr;
        bool scrambled = false;
        int64_t delivered = 0;
        wxString key;
        const uint8_t* memory = nullptr;
        int64_t memorySize = 0;
        // The file's length (-1 when not known) and where the next chunk header starts.
        int64_t available = -1;
        int64_t nextChunk = 8;
    };

private:
    bool StartRead(int32_t& width, int32_t& height);
    bool ReadRows(TPictureMEM& picture, bool fromStream);

    ReadContext context_;
    png_struct_def* read_ = nullptr;
    png_info_def* info_ = nullptr;
    int32_t bitDepth_ = 0;
    int32_t colorType_ = 0;
    int32_t interlace_ = 0;
    int32_t decodedBytes_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int32_t passes_ = 1;
};
