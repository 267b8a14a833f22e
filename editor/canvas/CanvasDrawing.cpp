// Triangles over the toolkit's rectangles.
#include "editor/canvas/CanvasDrawing.h"

#include <algorithm>
#include <cmath>

#include "gui/skin/GuiDrawing.h"

void FillCanvasTriangle(const float* xs, const float* ys, uint32_t color, float alpha) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float top = std::min({ys[0], ys[1], ys[2]}), bottom = std::max({ys[0], ys[1], ys[2]});
    // An infinite bound has no row number to convert to.
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    // One row at a time: the span where the row's centre line crosses the three edges.
    for (int32_t y = int32_t(std::floor(top)); y <= int32_t(std::ceil(bottom)); ++y) {
        const float cy = float(y) + 0.5f;
        float left = 1e9f, right = -1e9f;
        for (int e = 0; e < 3; ++e) {
            const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            // An edge counts only when the centre line separates its ends, so a corner on the line
            // isn't counted twice in passing, and a horizontal edge never reaches the division by
            // zero.
            if ((cy < ay) == (cy < by)) continue;
            const float x = ax + (cy - ay) * (bx - ax) / (by - ay);
            left = std::min(left, x), right = std::max(right, x);
        }
        // A row without crossings keeps left above right and is skipped. A span from 3.2 to 3.6
        // still gets one pixel, at 3.
        if (right >= left)
            graphics->FillRect(TRect(int32_t(left), y, std::max(1, int32_t(right - left)), 1), color, alpha);
    }
}
