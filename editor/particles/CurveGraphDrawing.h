// CurveGraphDrawing: the parts of a curve editor's graph that the float and the min/max editors
// share: the grid with its labels and one curve's points and segments.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/particles/CurveEditorScale.h"

class GuiFont;
class GuiGraphics;
struct ParticleCurve;

struct CurveGraphFrame {
    float originX = 0; // window position of the editor
    float originY = 0;
    float width = 0;  // W
    float height = 0; // H, the graph's height
};

// Lines of 0xCCCCCC from x = 25 to lineEnd at every grid step inside the window, labelled at
// x = 5 with the format ("%.0f" or "%.1f"); a label too wide to end left of the graph moves left
// and shrinks.
void DrawCurveGrid(GuiGraphics& graphics, GuiFont* font, const CurveGraphFrame& frame, const CurveEditorScale& scale,
                   float lineEnd, const char* labelFormat, uint32_t textColor);
// Each point as a 10 by 10 square (centred at CurveEditorScale::SquareX), a segment to the next
// point and, after the last, a flat line to rightEdge; colourOf(i) gives point i's colour and that
// of the segment it starts.
void DrawCurveLine(GuiGraphics& graphics, const CurveGraphFrame& frame, const CurveEditorScale& scale,
                   const ParticleCurve& curve, float rightEdge, const std::function<uint32_t(int32_t)>& colourOf);
