// TRect operations that compare or combine rectangles.
#include "platform/TRect.h"

#include <algorithm>
#include <stdexcept>

// Normalizes, compares and combines rectangles, widening edge sums to 64 bits so that they cannot
// overflow before a comparison. The comparisons expect non-negative sizes, which Normalize
// provides: x 10 with width -4 becomes x 6 with width 4.
void TRect::Normalize() {
    if (height < 0) {
        // The origin moves first, while height is still negative.
        y = int32_t(int64_t(y) + height);
        height = int32_t(-int64_t(height));
    }
    if (width < 0) {
        x = int32_t(int64_t(x) + width);
        width = int32_t(-int64_t(width));
    }
}

bool TRect::Contains(const wxPoint& p) const {
    return x <= p.x && p.x <= int64_t(x) + width && y <= p.y && p.y <= int64_t(y) + height;
}

bool TRect::Contains(const TRect& inner) const {
    return inner.x >= x && inner.y >= y && int64_t(inner.x) + inner.width <= int64_t(x) + width &&
           int64_t(inner.y) + inner.height <= int64_t(y) + height;
}

bool TRect::Intersects(const TRect& o) const {
    return x < int64_t(o.x) + o.width && o.x < int64_t(x) + width && y < int64_t(o.y) + o.height &&
           o.y < int64_t(y) + height;
}

void TRect::Intersect(const TRect& o) {
    const int32_t nx = std::max(x, o.x);
    const int32_t ny = std::max(y, o.y);
    // Both sizes are taken before x and y change, since the far edges need the old origin. Spans 0
    // to 10 and 20 to 25 give 10 - 20 = -10, hence an empty result.
    const int64_t w = std::min(int64_t(x) + width, int64_t(o.x) + o.width) - nx;
    const int64_t h = std::min(int64_t(y) + height, int64_t(o.y) + o.height) - ny;
    x = nx;
    y = ny;
    if (w <= 0 || h <= 0) {
        width = 0;
        height = 0;
    } else {
        width = int32_t(w);
        height = int32_t(h);
    }
}

bool TRect::IsNear(const TRect& o, int32_t tolerance) const {
    // Inclusive edges: x 0 with width 10 ends at 9, so a neighbour at x 10 needs a tolerance of 1.
    // Overlap gives negative gaps.
    const int64_t right = int64_t(x) + width - 1, bottom = int64_t(y) + height - 1;
    const int64_t oRight = int64_t(o.x) + o.width - 1, oBottom = int64_t(o.y) + o.height - 1;
    return o.x - right <= tolerance && x - oRight <= tolerance && o.y - bottom <= tolerance &&
           y - oBottom <= tolerance;
}

TRect TRect::Combine(const TRect& a, const TRect& b, int32_t tolerance, bool strict) {
    if (!a.IsNear(b, tolerance))
        throw std::invalid_argument(
            "combined(a,b): a and b don't satisfy adjacency requirements (are the coords normalized?)");
    TRect r;
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    // SetRight and SetBottom derive the size from x and y, so the origin must be set before them.
    r.SetRight(std::max(a.GetRight(), b.GetRight()));
    r.SetBottom(std::max(a.GetBottom(), b.GetBottom()));
    if (strict && (r.height > std::max(a.height, b.height) || r.width > std::max(a.width, b.width)))
        throw std::invalid_argument("combined(a,b): strict combination not available");
    return r;
}
