// Rectangle clipping for rectangles given by their edges.
#pragma once

#include <cstdint>

struct TEdgeRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// out = (larger left, larger top, smaller right, smaller bottom); when right - left or
// bottom - top of that is not positive, out is (0, 0, -1, -1) and the result false.
bool IntersectEdgeRects(TEdgeRect& out, const TEdgeRect& a, const TEdgeRect& b);
