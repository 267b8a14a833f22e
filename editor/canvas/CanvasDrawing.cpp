// Dashed lines over the toolkit's batched lines, and triangles over its rectangles.
#include "editor/canvas/CanvasDrawing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCanvasDashLength = 4.0f;
}

void AppendCanvasLine(std::vector<GuiLineSegment>& segments, float x1, float y1, float x2, float y2,
                      uint32_t color1, uint32_t color2, bool dashed) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!dashed || length <= kCanvasDashLength || !std::isfinite(length)) {
        segments.push_back({int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), color1});
        return;
    }
    const int32_t dashes = int32_t(std::ceil(length / kCanvasDashLength));
    for (int32_t i = 0; i < dashes; ++i) {
        const float t0 = float(i) * kCanvasDashLength / length;
        const float t1 = std::min(1.0f, float(i + 1) * kCanvasDashLength / length);
        segments.push_back({int32_t(x1 + dx * t0), int32_t(y1 + dy * t0), int32_t(x1 + dx * t1),
                            int32_t(y1 + dy * t1), i % 2 ? color2 : color1});
    }
}

void DrawCanvasLines(std::vector<GuiLineSegment>& segments, float alpha) {
    if (GuiGraphics* graphics = GetGuiGraphics(); graphics && !segments.empty())
        graphics->DrawLines(segments.data(), int32_t(segments.size()), alpha);
    segments.clear();
}

void FillCanvasTriangle(const float* xs, const float* ys, uint32_t color, float alpha) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float top = std::min({ys[0], ys[1], ys[2]}), bottom = std::max({ys[0], ys[1], ys[2]});
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    // One row at a time: the span where the row's centre line crosses the three edges.
    for (int32_t y = int32_t(std::floor(top)); y <= int32_t(std::ceil(bottom)); ++y) {
        const float cy = float(y) + 0.5f;
        float left = 1e9f, right = -1e9f;
        for (int e = 0; e < 3; ++e) {
            const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            if ((cy < ay) == (cy < by)) continue;
            const float x = ax + (cy - ay) * (bx - ax) / (by - ay);
            left = std::min(left, x), right = std::max(right, x);
        }
        if (right >= left)
            graphics->FillRect(TRect(int32_t(left), y, std::max(1, int32_t(right - left)), 1), color, alpha);
    }
}
