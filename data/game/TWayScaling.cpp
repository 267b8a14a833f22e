// TWayScaling: building the sorted list and the triangles, and interpolating a scale.
#include "data/game/TWayScaling.h"

#include <algorithm>
#include <cmath>

#include "data/game/ConvexHull.h"
#include "data/game/GameXmlIds.h"
#include "data/game/Triangulation.h"
#include "data/model/TQelObjRef.h"

namespace {

// Turns the sized points of a way system into a scale for any position. Build fills the sorted
// list in every mode and adds triangles in mode 2; GetScaleAt uses the triangles when there are
// any and the list otherwise. The mode must be set before Build, because it decides which
// coordinate the list stores. Without any sized point the scale is 100.
constexpr float kFarAway = 10000000.0f;

// The shoelace formula, summed in 64 bits; the sign follows the order of the corners. (0,0),
// (4,0), (0,3) give 12 / 2 = 6, and the reverse order gives -6.
float TriangleArea(const TriangleCorners& t) {
    const int64_t twice = int64_t(t[0].x) * (int64_t(t[1].y) - t[2].y) +
                          int64_t(t[1].x) * (int64_t(t[2].y) - t[0].y) +
                          int64_t(t[2].x) * (int64_t(t[0].y) - t[1].y);
    return static_cast<float>(twice) / 2.0f;
}

} // namespace

void TWayScaling::Build(const std::vector<TQelObjRef>& pointObjects) {
    table.triangles.clear();
    table.ClearSizePoints();
    std::vector<wxPoint> positions;
    std::vector<int32_t> scales;
    for (const TQelObjRef& object : pointObjects) {
        const int32_t size = object.GetInt(XmlId::PointSize);
        if (size == -1) continue;
        const wxPoint& position = object.GetPoint(XmlId::PointPosition);
        table.sizePoints.push_back(
            {table.interpolation == kVertical ? position.y : position.x, static_cast<int16_t>(size)});
        positions.push_back(position);
        scales.push_back(size);
    }
    std::stable_sort(table.sizePoints.begin(), table.sizePoints.end(),
                     [](const TScalePoint& a, const TScalePoint& b) { return a.coordinate < b.coordinate; });
    if (table.interpolation == kTriangulated) BuildTriangles(std::move(positions), std::move(scales));
}

void TWayScaling::BuildTriangles(std::vector<wxPoint> positions, std::vector<int32_t> scales) {
    // Two points span no triangle, so a third is added one pixel up and left of the first with the
    // first's size: (10,10) and (50,20) gain (9,9).
    if (positions.size() == 2) {
        positions.push_back(positions[0] - wxPoint(1, 1));
        scales.push_back(scales[0]);
    }
    if (positions.size() < 3) return;
    const std::vector<wxPoint> hull = ComputeConvexHull(positions);
    std::vector<wxPoint> inner;
    // Compares by position, so a second point on a hull corner is dropped as well.
    for (const wxPoint& p : positions)
        if (std::find(hull.begin(), hull.end(), p) == hull.end()) inner.push_back(p);
    std::vector<TriangleCorners> made;
    try {
        made = TriangulateConvex(hull, inner);
    } catch (const TriangulationError&) {
        // Points on one line or repeated inner points: no triangles, the list decides.
        return;
    }
    auto scaleOf = [&](const wxPoint& corner) {
        // Relies on each corner being one of the positions. Where several points share a position,
        // the first one's size counts.
        return scales[std::find(positions.begin(), positions.end(), corner) - positions.begin()];
    };
    for (const TriangleCorners& t : made) {
        const float area = TriangleArea(t);
        // A flat triangle has no inside and would divide by zero.
        if (area == 0.0f) continue;
        table.triangles.push_back({t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, scaleOf(t[0]),
                                   scaleOf(t[1]), scaleOf(t[2]), area});
    }
}

float TWayScaling::GetScaleAt(const wxPoint& point) const {
    if (table.interpolation == kTriangulated && !table.triangles.empty()) return GetTriangleScale(point);
    return GetListScale(point);
}

float TWayScaling::GetTriangleScale(const wxPoint& p) const {
    // Applies to points outside all triangles: the nearest chosen edge decides, and 100 remains if
    // none is nearer than the starting distance.
    float bestDistance = kFarAway;
    float bestScale = 100.0f;
    for (const TScaleTriangle& t : table.triangles) {
        double w1d, w2d;
        const bool inside = t.GetWeights(p, w1d, w2d);
        const float w1 = static_cast<float>(w1d), w2 = static_cast<float>(w2d);
        const float w0 = 1.0f - w1 - w2;
        if (inside) return t.size0 * w0 + t.size1 * w1 + t.size2 * w2;
        int32_t ax, ay, bx, by, sa, sb;
        // Leaves out the corner with the smallest weight and measures to the edge between the
        // other two. Weights 0.7, 0.5, -0.2 for corners 0, 1, 2 choose the edge from 0 to 1.
        if (w2 < w0 && w1 > w2) {
            ax = t.x0, ay = t.y0, bx = t.x1, by = t.y1, sa = t.size0, sb = t.size1;
        } else if (w1 > w0 && w2 > w0) {
            ax = t.x1, ay = t.y1, bx = t.x2, by = t.y2, sa = t.size1, sb = t.size2;
        } else {
            ax = t.x0, ay = t.y0, bx = t.x2, by = t.y2, sa = t.size0, sb = t.size2;
        }
        const float ex = float(bx - ax), ey = float(by - ay);
        const float lengthSquared = ex * ex + ey * ey;
        float w =
            lengthSquared > 0.0f ? ((float(p.x) - ax) * ex + (float(p.y) - ay) * ey) / lengthSquared : 0.0f;
        // Keeps the nearest spot on the edge itself, so beyond an end the size of that corner
        // applies.
        w = std::clamp(w, 0.0f, 1.0f);
        const float dx = float(p.x) - (ax + w * ex), dy = float(p.y) - (ay + w * ey);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestScale = sa + w * float(sb - sa);
        }
    }
    return bestScale;
}

float TWayScaling::GetListScale(const wxPoint& point) const {
    const std::vector<TScalePoint>& list = table.sizePoints;
    if (list.empty()) return 100.0f;
    if (list.size() == 1) return list[0].size;
    const int32_t coordinate = table.interpolation == kVertical ? point.y : point.x;
    const auto found = std::find_if(
        list.begin(), list.end(), [coordinate](const TScalePoint& e) { return e.coordinate >= coordinate; });
    // The index of the upper point of the pair. Outside the list the first or last pair is
    // extended in a straight line, not held at its end: with 50 at 100 and 100 at 200, coordinate
    // 300 gives 50 + 2 * 50 = 150.
    size_t b;
    if (found == list.begin())
        b = 1;
    else if (found == list.end())
        b = list.size() - 1;
    else
        b = found - list.begin();
    const TScalePoint& lo = list[b - 1];
    const TScalePoint& hi = list[b];
    float divisor = float(hi.coordinate) - float(lo.coordinate);
    if (divisor == 0.0f) divisor = 1.0f;
    return lo.size + (float(coordinate) - float(lo.coordinate)) / divisor * float(hi.size - lo.size);
}
