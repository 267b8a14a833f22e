// CanvasDrawing: the line and fill primitives of the canvas in window pixels, drawn through
// the toolkit's drawing seam: two-colour dashed lines gathered into one draw, and filled
// triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/skin/GuiDrawing.h"

// Appends the segments of one line: dashes of 4 pixels alternating between the two colours,
// or one segment in color1 when not dashed.
void AppendCanvasLine(std::vector<GuiLineSegment>& segments, float x1, float y1, float x2, float y2,
                      uint32_t color1, uint32_t color2, bool dashed);
// Draws the segments in their order with one call of the toolkit and empties the list.
void DrawCanvasLines(std::vector<GuiLineSegment>& segments, float alpha);
void FillCanvasTriangle(const float* xs, const float* ys, uint32_t color, float alpha);
