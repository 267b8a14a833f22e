// ConvexHull: a Graham scan around the point with the smallest y.
#include "data/game/ConvexHull.h"

#include <algorithm>

namespace {

const std::vector<wxPoint> kNoHull = {wxPoint(-1, 0)};

} // namespace

int32_t GetOrientation(const wxPoint& a, const wxPoint& b, const wxPoint& c) {
    const int64_t cross =
        (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

int64_t GetSquaredDistance(const wxPoint& a, const wxPoint& b) {
    const int64_t dx = int64_t(b.x) - a.x;
    const int64_t dy = int64_t(b.y) - a.y;
    return dx * dx + dy * dy;
}

bool PolarAngleLess::operator()(const HullPoint& a, const HullPoint& b) const {
    const HullPoint& p = pivot_;
    const double c = (b.y - p.y) * a.x + (a.y - b.y) * p.x + (p.y - a.y) * b.x;
    if (c < 0) return true;
    if (c > 0) return false;
    const double da = (p.y - a.y) * (p.y - a.y) + (p.x - a.x) * (p.x - a.x);
    const double db = (p.y - b.y) * (p.y - b.y) + (p.x - b.x) * (p.x - b.x);
    return da < db;
}

std::vector<wxPoint> ComputeConvexHull(const std::vector<wxPoint>& input) {
    if (input.size() < 3) return kNoHull;
    std::vector<HullPoint> points;
    for (const wxPoint& p : input)
        points.push_back({double(p.x), double(p.y)});
    // The lowest point (then the leftmost; the first on a tie) leaves every other one on one side.
    const HullPoint pivot =
        *std::min_element(points.begin(), points.end(), [](const HullPoint& a, const HullPoint& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
    std::sort(points.begin(), points.end(), PolarAngleLess(pivot));
    // Walked by decreasing angle, the hull turns clockwise (y up).
    std::vector<wxPoint> hull;
    for (const HullPoint& h : points) {
        const wxPoint p(int32_t(h.x), int32_t(h.y));
        while (hull.size() >= 2 && GetOrientation(hull[hull.size() - 2], hull.back(), p) >= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    if (hull.size() < 3) return kNoHull;
    std::reverse(hull.begin() + 1, hull.end());
    return hull;
}
