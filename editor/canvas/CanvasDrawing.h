// CanvasDrawing: the line and fill primitives of the canvas in window pixels, drawn through
// the toolkit's drawing seam: two-colour dashed lines and filled triangles.
#pragma once

#include <cstdint>

// Dashes of 4 pixels alternate between the two colours; solid in color1 when not dashed.
void DrawCanvasLine(float x1, float y1, float x2, float y2, uint32_t color1, uint32_t color2, float alpha,
                    bool dashed);
void FillCanvasTriangle(const float* xs, const float* ys, uint32_t color, float alpha);
