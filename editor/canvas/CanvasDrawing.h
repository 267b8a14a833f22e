// CanvasDrawing: filled triangles of the canvas in window pixels, drawn through the toolkit's
// rectangle drawing.
#pragma once

#include <cstdint>

void FillCanvasTriangle(const float* xs, const float* ys, uint32_t color, float alpha);
