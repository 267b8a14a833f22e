// Decoding files with one reader, and the reference pictures of the format tools.
#include "tests/graphics/pictures/ReaderTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/TFile.h"
#include "graphics/pictures/TPictureFormat.h"
#include "graphics/pictures/TPictureMEM.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

// Each step runs only if the one before it succeeded. After a failed header the picture keeps the
// size it came with; after a failed image it is allocated and may be partly written.
bool DecodeFile(TPictureFormat& reader, const std::string& path, TPictureMEM& picture, uint8_t fill) {
    TFile file;
    int32_t width = 0, height = 0;
    bool ok = file.OpenRead(Utf8ToWxString(path)) && reader.ReadHeader(file, width, height);
    if (ok) {
        picture.SetSize(width, height);
        ok = picture.AllocatePixels(true);
        // Has to come between allocation and ReadImage. The whole stride is filled, padding
        // included.
        if (ok && picture.GetPixels()) std::memset(picture.GetPixels(), fill, size_t(picture.GetStride()) * size_t(picture.GetPixelHeight()));
        ok = ok && reader.ReadImage(file, picture);
    }
    // Reached on failure as well, so the reader doesn't keep its state from a file that was
    // refused.
    reader.Close();
    return ok;
}

// Every row starts again from GetRow, which steps over stride padding; within a row ReadPixel
// returns the position of the next pixel. Alpha starts at 255 for each pixel, the value that
// remains if ReadPixel leaves it alone.
std::vector<uint8_t> RgbaOf(const TPictureMEM& picture) {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < picture.GetPixelHeight(); ++y) {
        const uint8_t* in = picture.GetRow(y);
        for (int32_t x = 0; x < picture.GetPixelWidth(); ++x) {
            uint8_t r, g, b, a = 255;
            in = picture.ReadPixel(in, r, g, b, a);
            rgba.insert(rgba.end(), {r, g, b, a});
        }
    }
    return rgba;
}

// Skips the two magic characters and collects three decimal numbers: "P6 4 3 255" gives width 4,
// height 3 and a maximum of 255, which is not used.
std::vector<uint8_t> ReadPnm(const std::string& path, int32_t& width, int32_t& height) {
    const std::vector<uint8_t> bytes = ReadPictureBytes(path);
    int fields[3] = {};
    size_t at = 2;
    for (int& field : fields) {
        while (at < bytes.size() && (bytes[at] < '0' || bytes[at] > '9')) ++at;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') field = field * 10 + (bytes[at++] - '0');
    }
    // Exactly one separator follows the maximum. Skipping more would swallow pixel bytes that
    // happen to look like blanks.
    ++at;
    width = fields[0];
    height = fields[1];
    const bool grey = bytes.size() > 1 && bytes[1] == '5';
    const size_t channels = grey ? 1 : 3;
    std::vector<uint8_t> rgba;
    // A pixel cut off at the end of the file is dropped, so a short file gives fewer than width *
    // height pixels.
    for (size_t i = at; i + channels <= bytes.size(); i += channels) {
        if (grey)
            rgba.insert(rgba.end(), {bytes[i], bytes[i], bytes[i], 255});
        else
            rgba.insert(rgba.end(), {bytes[i], bytes[i + 1], bytes[i + 2], 255});
    }
    return rgba;
}

void WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int32_t width, int32_t height) {
    const std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    WriteBytes(path, bytes);
}

// Red grows with x and green with y, while blue jumps between 30 and 220 on a board of 8-pixel
// squares. At width 4 red is 0, 63, 127, 191, so 255 is not reached.
std::vector<uint8_t> TestRgb(int32_t width, int32_t height) {
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {uint8_t(x * 255 / width), uint8_t(y * 255 / height),
                                   uint8_t((x / 8 + y / 8) % 2 ? 220 : 30)});
    return rgb;
}

// 1000 lies above any real byte difference (at most 255), so a check against a tolerance fails on
// a wrong size too. Two empty vectors differ by 0.
int32_t MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 1000;
    int32_t most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return most;
}

// The full path keeps PATH from choosing another interpreter.
std::string Python() { return "/usr/bin/python3"; }
