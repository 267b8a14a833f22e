// SegmentedSpline: a curve of separate four-point Catmull-Rom pieces that join end to end,
// each piece steered by the handle points around its two end points.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/CatmullRomSpline.h"

class SegmentedSpline {
public:
    // Makes floor((n - 1) / 3) pieces from n control points; always open.
    void Build(const std::vector<CurvePoint>& points, bool closed);

    int32_t GetSegmentCount() const { return static_cast<int32_t>(segments.size()); }
    // The one-segment spline of a piece; the index must lie in 0 .. count - 1.
    const CatmullRomSpline& GetSegment(int32_t index) const { return segments[index]; }

private:
    std::vector<CatmullRomSpline> segments;
};
