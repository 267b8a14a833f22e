// Dashed canvas lines gathered into the toolkit's batched line drawing.
#include "editor/canvas/CanvasLineBatch.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCanvasDashLength = 4.0f;
// A line across a huge canvas at a high zoom has millions of dashes: drawn in parts of this
// many, the batch's memory stays bounded.
constexpr size_t kMaxSegments = 1 << 16;
} // namespace

void CanvasLineBatch::SetAlpha(float newAlpha) {
    if (newAlpha != alpha) Draw();
    alpha = newAlpha;
}

void CanvasLineBatch::Add(float x1, float y1, float x2, float y2, uint32_t color1, uint32_t color2,
                          bool dashed) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!dashed || length <= kCanvasDashLength || !std::isfinite(length)) {
        Append(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), color1);
        return;
    }
    const int64_t dashes = int64_t(std::ceil(length / kCanvasDashLength));
    for (int64_t i = 0; i < dashes; ++i) {
        const float t0 = float(i) * kCanvasDashLength / length;
        const float t1 = std::min(1.0f, float(i + 1) * kCanvasDashLength / length);
        Append(int32_t(x1 + dx * t0), int32_t(y1 + dy * t0), int32_t(x1 + dx * t1), int32_t(y1 + dy * t1),
               i % 2 ? color2 : color1);
    }
}

void CanvasLineBatch::Append(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) {
    if (segments.size() >= kMaxSegments) Draw();
    segments.push_back({x1, y1, x2, y2, color});
}

void CanvasLineBatch::Draw() {
    if (GuiGraphics* graphics = GetGuiGraphics(); graphics && !segments.empty())
        graphics->DrawLines(segments.data(), int32_t(segments.size()), alpha);
    segments.clear();
}
