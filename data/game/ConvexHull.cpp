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

std::vector<wxPoint> ComputeConvexHull(const std::vector<wxPoint>& input) {
    if (input.size() < 3) return kNoHull;
    std::vector<wxPoint> points = input;
    const auto pivotIt =
        std::min_element(points.begin(), points.end(), [](const wxPoint& a, const wxPoint& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
    std::iter_swap(points.begin(), pivotIt);
    const wxPoint pivot = points.front();
    std::sort(points.begin() + 1, points.end(), [&pivot](const wxPoint& a, const wxPoint& b) {
        const int32_t turn = GetOrientation(pivot, a, b);
        if (turn != 0) return turn > 0;
        return GetSquaredDistance(pivot, a) < GetSquaredDistance(pivot, b);
    });
    std::vector<wxPoint> hull;
    for (const wxPoint& p : points) {
        while (hull.size() >= 2 && GetOrientation(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    }
    if (hull.size() < 3) return kNoHull;
    return hull;
}
