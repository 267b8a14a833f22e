// CurveEditorScale: what a curve editor shows of a value curve: the factor from stored to shown
// values, the limits, the visible window and the grid; and where a point of the curve lands on
// the graph (pixels from the editor's origin; the graph starts 25 px from the left and ends
// 10 px short of the right edge).
#pragma once

struct CurveEditorScale {
    float displayScale = 1;
    float maximum = 1;
    float minimum = 0;
    float viewRange = 1; // shown units; 0 counts as 1
    float viewBottom = 0;
    float gridStep = 1;

    float Range() const { return viewRange == 0 ? 1 : viewRange; }
    // width: the editor's width; height: the graph's height H.
    static int PointX(float width, float position);
    // The x of the middle of a point's 10 by 10 square: the point's x, but inside the graph, so
    // that the squares of the points at the ends never cover the value labels left of the graph.
    static int SquareX(float width, float position);
    int PointY(float height, float value) const;
    static float PositionAt(float width, float x);
    // The stored value under the pointer, clamped to the limits.
    float ValueAt(float height, float y) const;
    // Scrolls the window so that the stored value is inside it.
    void ShowValue(float value);
    // The right-drag: moves the window by dy pixels, inside the limits.
    void Scroll(float height, float dy);
};
