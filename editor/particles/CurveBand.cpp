/*
 * Turns two polylines into triangles by cutting the x axis at the points of both lines and
 * handling each strip between neighbouring cuts on its own. Inside a strip both lines are
 * straight, so their y values at its two ends describe it; where the lines change order within a
 * strip, it is split at the crossing. An empty line gives no triangles.
 */
#include "editor/particles/CurveBand.h"

#include <algorithm>

namespace {

// The line's y at x; at a step, the y on the left side of x or on its right side.
float LineAt(const std::vector<BandPoint>& line, float x, bool rightSide) {
    if (x < line.front().x) return line.front().y;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const BandPoint& a = line[i];
        const BandPoint& b = line[i + 1];
        // The half-open test never picks a segment with a.x == b.x, so the division below cannot
        // be by zero. For (0,0), (5,10), (5,2), (10,2) at x = 5, the left side gives 10 and the
        // right side 2.
        const bool inside = rightSide ? (x >= a.x && x < b.x) : (x > a.x && x <= b.x);
        if (inside) return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    }
    return rightSide || x > line.front().x ? line.back().y : line.front().y;
}

void AddPiece(std::vector<BandTriangle>& out, float x0, float x1, float u0, float u1, float l0, float l1) {
    // A crossing can round onto one of the cuts, which leaves a piece without width.
    if (x1 <= x0) return;
    out.push_back({{x0, u0}, {x1, u1}, {x1, l1}});
    out.push_back({{x0, u0}, {x1, l1}, {x0, l0}});
}

} // namespace

std::vector<BandTriangle> TriangulateBand(const std::vector<BandPoint>& upper, const std::vector<BandPoint>& lower) {
    std::vector<BandTriangle> triangles;
    if (upper.empty() || lower.empty()) return triangles;
    std::vector<float> cuts;
    for (const auto* line : {&upper, &lower})
        for (const BandPoint& point : *line) cuts.push_back(point.x);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float x0 = cuts[i], x1 = cuts[i + 1];
        const float u0 = LineAt(upper, x0, true), u1 = LineAt(upper, x1, false);
        const float l0 = LineAt(lower, x0, true), l1 = LineAt(lower, x1, false);
        const float d0 = u0 - l0, d1 = u1 - l1;
        if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) {
            // Both lines are straight inside the piece: they meet where the difference is 0.
            const float t = d0 / (d0 - d1);
            // With d0 = 4 and d1 = -12, t is 0.25, so a piece from 0 to 8 is split at x = 2.
            const float x = x0 + t * (x1 - x0);
            const float y = u0 + t * (u1 - u0);
            AddPiece(triangles, x0, x, u0, y, l0, y);
            AddPiece(triangles, x, x1, y, u1, y, l1);
        } else {
            AddPiece(triangles, x0, x1, u0, u1, l0, l1);
        }
    }
    return triangles;
}
