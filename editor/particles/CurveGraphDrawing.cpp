/*
 * Draws the grid and then, in a separate call, one curve, both placed through the same
 * CurveEditorScale and frame so that points and grid lines agree. The functions keep no state
 * between calls; the caller decides the order, and what it draws later covers what came before.
 */
#include "editor/particles/CurveGraphDrawing.h"

#include <algorithm>
#include <cstdio>

#include "graphics/particles/ParticleCurve.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"

void DrawCurveGrid(GuiGraphics& graphics, GuiFont* font, const CurveGraphFrame& frame, const CurveEditorScale& scale,
                   float lineEnd, const char* labelFormat, uint32_t textColor) {
    // A step that is not positive could keep the loop below from ever ending.
    if (scale.gridStep <= 0) return;
    CurveEditorScale shown = scale;
    shown.displayScale = 1; // grid values are shown units already
    for (float v = scale.minimum; v <= scale.maximum; v += scale.gridStep) {
        // Values only rise, so those below the window are skipped and the first one above it ends
        // the loop.
        if (v < scale.viewBottom) continue;
        if ((v - scale.viewBottom) / scale.Range() > 1) break;
        const int y = int(frame.originY) + shown.PointY(frame.height, v);
        graphics.DrawLine(int(frame.originX) + 25, y, int(frame.originX + lineEnd), y, 0xCCCCCC, 1.0f);
        if (!font) continue;
        char label[32];
        std::snprintf(label, sizeof label, labelFormat, double(v));
        // The label stays left of the graph, where no point or line can cover it: one too wide
        // to start at x = 5 starts further left and, if that is not enough, is drawn smaller.
        const float room = 23, width = float(font->GetTextWidth(label));
        // A label 20 wide keeps size 1 and starts at 3; one 46 wide is drawn at size 0.5 and
        // starts at 0. In both cases it ends at 23, just short of the graph's left edge at 25.
        const float size = width > room ? room / width : 1;
        const float left = std::min(5.0f, room - width * size);
        // The font object is shared with other drawing, so its colour is put back after each
        // label.
        const uint32_t saved = font->textColor;
        font->textColor = textColor;
        font->DrawText(frame.originX + left, float(y) - float(font->lineHeight) * size / 2, label, size, nullptr);
        font->textColor = saved;
    }
}

void DrawCurveLine(GuiGraphics& graphics, const CurveGraphFrame& frame, const CurveEditorScale& scale,
                   const ParticleCurve& curve, float rightEdge, const std::function<uint32_t(int32_t)>& colourOf) {
    // Only points with both a position and a value are drawn, even if the two arrays differ in
    // length.
    const int32_t count = int32_t(std::min(curve.times.size(), curve.values.size()));
    const int ox = int(frame.originX), oy = int(frame.originY);
    for (int32_t i = 0; i < count; ++i) {
        const int x = ox + CurveEditorScale::PointX(frame.width, curve.times[size_t(i)]);
        const int y = oy + scale.PointY(frame.height, curve.values[size_t(i)]);
        const uint32_t colour = colourOf(i);
        // Only the square is shifted inward at the ends; the segments keep the true x from PointX.
        const int squareX = ox + CurveEditorScale::SquareX(frame.width, curve.times[size_t(i)]);
        graphics.FillRect(TRect(squareX - 5, y - 5, 10, 10), colour, 1.0f);
        const int nextX = i + 1 < count ? ox + CurveEditorScale::PointX(frame.width, curve.times[size_t(i + 1)])
                                        : int(frame.originX + rightEdge);
        const int nextY = i + 1 < count ? oy + scale.PointY(frame.height, curve.values[size_t(i + 1)]) : y;
        graphics.DrawLine(x, y, nextX, nextY, colour, 1.0f);
    }
}
