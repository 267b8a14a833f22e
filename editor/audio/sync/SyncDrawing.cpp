/*
 * Brings coordinates into a range that fits an int and passes shapes to the current graphics.
 * Without graphics the shape helpers draw nothing.
 */
#include "editor/audio/sync/SyncDrawing.h"

#include <algorithm>
#include <cmath>

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"

float OnScreen(double coordinate) {
    constexpr double kFar = 1e9;
    // NaN is caught first: clamp would let it through, and converting it to an integer is
    // undefined.
    if (std::isnan(coordinate)) return 0;
    return float(std::clamp(coordinate, -kFar, kFar));
}

int32_t ToPixel(double coordinate) {
    // The cast is defined because a billion fits an int32_t. It cuts towards zero: 2.7 becomes 2
    // and -2.7 becomes -2.
    return int32_t(OnScreen(coordinate));
}

void FillBox(float x, float y, float width, float height, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->FillRect(TRect(ToPixel(x), ToPixel(y), ToPixel(width), ToPixel(height)), color, opacity);
}

void DrawBox(float x, float y, float width, float height, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawRect(TRect(ToPixel(x), ToPixel(y), ToPixel(width), ToPixel(height)), color, opacity);
}

void DrawSegment(float x1, float y1, float x2, float y2, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawLine(ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2), color, opacity);
}

void DrawTextIn(GuiFont* font, float x, float y, std::string_view text, uint32_t color) {
    if (!font) return;
    const uint32_t saved = font->textColor;
    font->textColor = color;
    font->DrawText(x, y, text, 1.0f, nullptr);
    font->textColor = saved;
}
