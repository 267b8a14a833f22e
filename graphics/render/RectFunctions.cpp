// Rectangle clipping for rectangles given by their edges.
#include "graphics/render/RectFunctions.h"

#include <algorithm>

// Clips by taking the inner edge on each side, then measures the result in 64 bits, so edges far
// apart cannot overflow the subtraction.
bool IntersectEdgeRects(TEdgeRect& out, const TEdgeRect& a, const TEdgeRect& b) {
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (int64_t(out.right) - out.left > 0 && int64_t(out.bottom) - out.top > 0) return true;
    out = {0, 0, -1, -1};
    return false;
}
