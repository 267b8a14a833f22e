// PolygonFunctions: splitting border point lists and their bounds.
#include "data/model/PolygonFunctions.h"

#include <algorithm>
#include <cstdint>

namespace {
// Both coordinates must match: a point with just one of them at -10000 is an ordinary vertex.
const wxPoint kSeparator(-10000, -10000);
}

bool SplitPolygons(const TPointList& points, TPolygonSet& polygons) {
    polygons.clear();
    bool legal = true;
    TPointList current;
    auto close = [&] {
        // Leading, trailing or doubled separators therefore add no empty polygon and don't make
        // the result false.
        if (current.empty()) return;
        if (current.size() < 3) legal = false;
        polygons.push_back(std::move(current));
        // A moved-from vector has unspecified contents, so it is cleared before it collects the
        // next polygon.
        current.clear();
    };
    for (const wxPoint& point : points) {
        if (point == kSeparator)
            close();
        else
            current.push_back(point);
    }
    // The last polygon has no separator after it to close it.
    close();
    return legal;
}

TRect GetPolygonsBounds(const TPolygonSet& polygons) {
    bool any = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (const TPointList& polygon : polygons)
        for (const wxPoint& p : polygon) {
            // The first point seeds all four edges; starting from zero would stretch the bounds to
            // the origin.
            if (!any) {
                left = right = p.x;
                top = bottom = p.y;
                any = true;
            }
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    if (!any) return TRect();
    // Points from a file may lie anywhere: an extent beyond the integer range is the largest.
    const auto extent = [](int32_t low, int32_t high) {
        // The 64-bit difference can't overflow: 2 to 5 gives 4, while -2000000000 to 2000000000
        // gives 4000000001, cut to INT32_MAX.
        return int32_t(std::min<int64_t>(int64_t(high) - low + 1, INT32_MAX));
    };
    return TRect(left, top, extent(left, right), extent(top, bottom));
}
