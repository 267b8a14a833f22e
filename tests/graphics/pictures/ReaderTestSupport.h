// Decoding files with one reader, and the reference pictures of the format tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TPictureFormat;
class TPictureMEM;

// Header, allocation (with alpha) and image; the pixels are filled with `fill` first so that
// rows a reader leaves alone can be told apart. False when the header or image read fails.
bool DecodeFile(TPictureFormat& reader, const std::string& path, TPictureMEM& picture, uint8_t fill = 0);
// The picture's pixels as RGBA bytes, top row first.
std::vector<uint8_t> RgbaOf(const TPictureMEM& picture);
// A binary PNM (P5 grey or P6 colour, 8-bit) as RGBA with alpha 255.
std::vector<uint8_t> ReadPnm(const std::string& path, int32_t& width, int32_t& height);
void WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int32_t width, int32_t height);
// A colourful test picture of RGB bytes: gradients with sharp edges.
std::vector<uint8_t> TestRgb(int32_t width, int32_t height);
// The largest difference of any byte; SIZE_MAX-like 1000 when the sizes differ.
int32_t MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
// Debian's interpreter, which has the imaging module.
std::string Python();
