// Small drawing helpers of the mixer's strips and the sync editor: colours from triples,
// filled rectangles, lines and texts in a colour, at whole pixels.
#pragma once

#include <cstdint>
#include <string_view>

class GuiFont;

// Red in the low byte, as the toolkit's graphics take colours.
constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | green << 8 | blue << 16;
}
constexpr uint32_t kWhite = Rgb(255, 255, 255);

// The toolkit's cursor ids that the strips show.
constexpr uint32_t kArrowCursor = 1, kCrossCursor = 4, kResizeCursor = 8, kMoveCursor = 10;

// A coordinate (or a count of milliseconds) as a whole number, held at a billion either way
// when it lies further out: stored times can be any double, the toolkit's sizes are ints.
int32_t ToPixel(double coordinate);
// The same without rounding.
float OnScreen(double coordinate);

void FillBox(float x, float y, float width, float height, uint32_t color, float opacity);
void DrawBox(float x, float y, float width, float height, uint32_t color, float opacity);
void DrawSegment(float x1, float y1, float x2, float y2, uint32_t color, float opacity);
// The font's own colour is put back afterwards.
void DrawTextIn(GuiFont* font, float x, float y, std::string_view text, uint32_t color);
