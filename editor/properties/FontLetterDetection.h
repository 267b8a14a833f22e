// FontLetterDetection: finds the letters of a sprite font's picture: the lines of glyphs that
// start along the leftmost inked column (at most 40), and in each line every glyph but the
// first as a rectangle of its columns over the line's shared height.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/TRect.h"

class TPictureMEM;

// Top row first; rowStep bytes from one row to the next (negative for bottom-up storage).
struct FontPixels {
    const uint8_t* firstRow = nullptr;
    int64_t rowStep = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
};

constexpr int32_t kMaxFontLetterLines = 40;

// A pixel is ink when its alpha is not 0 (4 bytes per pixel), else when its bytes differ from
// the top-left pixel's. Empty for a picture without pixels, ink or valid layout.
std::vector<TRect> DetectFontLetters(const FontPixels& pixels);
// The picture's decoded pixels as the detection reads them; empty without pixels.
FontPixels FontPixelsOf(const TPictureMEM& picture);
