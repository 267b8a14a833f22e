// Fuzz step of the font letter detection: the first four bytes give width, height, bytes per
// pixel and row padding, the rest the pixels (repeated to fill a buffer of exactly the rows'
// size, so the sanitizer sees any read beyond). Every letter must lie inside the picture, on at
// most 40 lines.
#include "FuzzFontLetters.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "editor/properties/FontLetterDetection.h"

void FuzzFontLetters(const uint8_t* data, size_t size) {
    if (size < 4) return;
    const int32_t width = data[0] % 48, height = data[1] % 48, bytesPerPixel = 1 + data[2] % 4, padding = data[3] % 8;
    const int64_t stride = int64_t(width) * bytesPerPixel + padding;
    std::vector<uint8_t> pixels(size_t(stride * height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = size > 4 ? data[4 + i % (size - 4)] : 0;
    const FontPixels view{pixels.empty() ? nullptr : pixels.data(), stride, width, height, bytesPerPixel};
    std::set<int32_t> lines;
    for (const TRect& letter : DetectFontLetters(view)) {
        if (letter.x < 0 || letter.y < 0 || letter.width <= 0 || letter.height <= 0 ||
            letter.x + letter.width > width || letter.y + letter.height > height)
            std::abort();
        lines.insert(letter.y);
    }
    if (lines.size() > size_t(kMaxFontLetterLines)) std::abort();
}
