// CanvasLineBatch: the canvas's lines in window pixels, gathered for the toolkit's batched line
// drawing: two-colour dashes of 4 pixels, drawn in their order at one alpha per draw.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/skin/GuiDrawing.h"

class CanvasLineBatch {
public:
    // Lines added from now on take this alpha; gathered lines of another alpha are drawn first.
    void SetAlpha(float alpha);
    // Dashes alternating between the two colours, or one segment in color1 when not dashed.
    void Add(float x1, float y1, float x2, float y2, uint32_t color1, uint32_t color2, bool dashed);
    // Draws the gathered lines with one call of the toolkit and empties the batch.
    void Draw();

private:
    void Append(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color);

    std::vector<GuiLineSegment> segments;
    float alpha = 1.0f;
};
