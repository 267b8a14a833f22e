// PolygonGeometry: pure computations on points, polygons and triangles.
#include "lua/PolygonGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers questions about integer points, polygons and triangles: bounds, directions, inside
// tests, crossings, and which corner or edge lies under a point. No state is kept between calls
// except the area that IsPointInTriangle stores in the triangle it is given. The edge tests treat
// a polygon as closed, joining its last point to its first. Functions for a list of polygons
// mostly loop over the single-polygon version, and the searches return the first match in list
// order, not the nearest.
constexpr double kDegreesPerRadian = 57.29577950560105;

int32_t Sign(int64_t value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The sign tells on which side of the line from p to q the point r lies, and 0 means on the line.
// For p (0,0), q (10,0), r (5,3) the result is 5*0 - 3*10 = -30. The differences are taken before
// widening, so they must fit the coordinate type.
int64_t Orient(const wxPoint& p, const wxPoint& q, const wxPoint& r) {
    return int64_t(r.x - p.x) * (q.y - p.y) - int64_t(r.y - p.y) * (q.x - p.x);
}

// Truncation of a value known to be finite and in range.
int32_t Truncate(double value) {
    // NaN and infinities give 0, which ProjectPointOnLine relies on for a line of no length. The
    // clamp comes before the cast because casting an out-of-range double is undefined.
    if (!std::isfinite(value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Callers start the minima at INT32_MAX and the maxima at INT32_MIN, so the first point sets all
// four and an empty list leaves them crossed.
void ExtendBounds(const TPointList& points, int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) {
    for (const wxPoint& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
}

TRect BoundsRect(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    // Crossed bounds mean that no point was seen, and the answer is a default rectangle.
    if (minX > maxX) return TRect();
    // Both bounds are inclusive, hence the + 1: x from 2 to 5 gives a width of 4.
    return TRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

} // namespace

void JoinPolygons(const TPolygonList& polygons, TPointList& flat) {
    flat.clear();
    flat.reserve(20);
    for (const TPointList& polygon : polygons) {
        if (polygon.empty()) continue;
        // The divider goes in front of a polygon once something precedes it, so none leads or
        // trails: two triangles give 3 + 1 + 3 = 7 points.
        if (!flat.empty()) flat.emplace_back(kDividingCoordinate, kDividingCoordinate);
        flat.insert(flat.end(), polygon.begin(), polygon.end());
    }
}

// Here count is the polygon's index and start the point's index within it. Each earlier polygon
// adds its points plus one divider: with sizes 3 and 4 ahead, point 1 of polygon 2 is 1 + 4 + 5 =
// 10. This matches the JoinPolygons list as long as no earlier polygon is empty.
int32_t GetFlatPointIndex(const TPolygonList& polygons, int32_t count, int32_t start) {
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(polygons.size()); ++i)
        start += static_cast<int32_t>(polygons[i].size()) + 1;
    return start;
}

// Gives whole degrees from 0 to 359, with 0 to the right and 90 towards negative y. The arctangent
// covers half a turn, so the signs of dx and dy pick the correction: (1,2) gives -63 + 360 = 297
// and (-1,2) gives 63 + 180 = 243. A vertical vector is answered first to avoid dividing by zero,
// and the zero vector gives 270.
int32_t DirectionFromVector(float dx, float dy) {
    if (dx == 0.0f) return dy < 0.0f ? 90 : 270;
    int32_t angle = static_cast<int32_t>(std::atan(-static_cast<double>(dy) / dx) * kDegreesPerRadian);
    if (dy < 0.0f) {
        if (dx < 0.0f) angle += 180;
    } else if (dx > 0.0f) {
        angle += 360;
    } else {
        angle += 180;
    }
    // A vector straight to the right reaches 360 above and becomes 0 here.
    return angle % 360;
}

TRect GetBoundingRect(const TPointList& points) {
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    ExtendBounds(points, minX, minY, maxX, maxY);
    return BoundsRect(minX, minY, maxX, maxY);
}

TRect GetPolygonsBoundingRect(const TPolygonList& polygons) {
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const TPointList& polygon : polygons) ExtendBounds(polygon, minX, minY, maxX, maxY);
    return BoundsRect(minX, minY, maxX, maxY);
}

double DotProduct(float x1, float y1, float x2, float y2) {
    return x1 * x2 + y1 * y2;
}

namespace {

// Exact on integers: the scan line alone would count some vertices and edges as inside.
bool IsPointOnPolygonEdge(const wxPoint& point, const TPointList& polygon) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const wxPoint& a = polygon[i];
        const wxPoint& b = polygon[(i + 1) % polygon.size()];
        // Zero means the point is on the endless line through a and b; the range test below limits
        // it to the edge. With a (0,0) and b (4,4), (6,6) gives zero too but lies outside the
        // range.
        const int64_t cross =
            (int64_t(b.x) - a.x) * (int64_t(point.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(point.x) - a.x);
        if (cross == 0 && point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x) &&
            point.y >= std::min(a.y, b.y) && point.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

} // namespace

// Collects the x positions where the horizontal line through the point meets the edges, then walks
// them in order as entries and exits. For the square (0,0), (10,0), (10,10), (0,10) and the point
// (5,5) they are 0 and 10: entered before 5, left after it, so inside. Points on an edge count as
// outside.
bool IsPointInPolygon(const wxPoint& point, const TPointList& polygon) {
    const size_t n = polygon.size();
    if (n < 3 || IsPointOnPolygonEdge(point, polygon)) return false;
    const float px = static_cast<float>(point.x);
    const float py = static_cast<float>(point.y);
    std::vector<float> crossings;
    for (size_t i = 0; i < n; ++i) {
        const wxPoint& from = polygon[i];
        const wxPoint& to = polygon[(i + 1) % n];
        const float fromY = static_cast<float>(from.y);
        const float dy = static_cast<float>(to.y) - fromY;
        // A level edge has no single crossing and would divide by zero below. If it lies on the
        // scan line, its start x is recorded once.
        if (dy == 0.0f) {
            if (py == fromY) crossings.push_back(static_cast<float>(from.x));
            continue;
        }
        const float t = (py - fromY) / dy;
        // Leaving out the start of an edge and taking in its end keeps a corner shared by two
        // sloping edges from being recorded by both.
        if (!(t > 0.0f && t <= 1.0f)) continue;
        const float x =
            static_cast<float>(from.x) + (static_cast<float>(to.x) - static_cast<float>(from.x)) * t;
        crossings.push_back(x);
        // A vertex that only touches the scan line counts as entry and exit.
        const float afterY = static_cast<float>(polygon[(i + 2) % n].y);
        if (t == 1.0f && ((py > fromY && py > afterY) || (py < fromY && py < afterY))) crossings.push_back(x);
    }
    std::sort(crossings.begin(), crossings.end());
    bool inside = false;
    for (float x : crossings) {
        if (!inside) {
            // The crossings are sorted, so an entry at or beyond the point means no later span can
            // hold it.
            if (x >= px) return false;
            inside = true;
        } else {
            if (x > px) return true;
            inside = false;
        }
    }
    return false;
}

// An odd count means inside, so a polygon within another acts as a hole: a point inside both
// counts 2 and is outside.
bool IsPointInPolygons(const wxPoint& point, const TPolygonList& polygons) {
    int32_t count = 0;
    for (const TPointList& polygon : polygons)
        if (IsPointInPolygon(point, polygon)) ++count;
    return count % 2 == 1;
}

// The ends of each segment must have different signs as seen from the other. Zero differs from 1
// and -1, so an end that touches the other segment can count as a crossing, while segments on one
// common line give equal zeros and do not.
bool SegmentsIntersect(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& d) {
    return Sign(Orient(a, b, c)) != Sign(Orient(a, b, d)) && Sign(Orient(c, d, a)) != Sign(Orient(c, d, b));
}

int32_t CountSegmentCrossings(const wxPoint& a, const wxPoint& b, const TPointList& polygon) {
    if (polygon.size() < 3) return 0;
    int32_t count = 0;
    // Starting from the last point makes the closing edge the first one tested.
    const wxPoint* previous = &polygon.back();
    for (const wxPoint& current : polygon) {
        if (SegmentsIntersect(a, b, current, *previous)) ++count;
        previous = &current;
    }
    return count;
}

// Unlike CountSegmentCrossings this accepts fewer than three points: two are tested as a single
// line, and one point gives equal signs and so no crossing.
bool SegmentCrossesPolygon(const wxPoint& a, const wxPoint& b, const TPointList& polygon) {
    if (polygon.empty()) return false;
    const wxPoint* previous = &polygon.back();
    for (const wxPoint& current : polygon) {
        if (SegmentsIntersect(a, b, current, *previous)) return true;
        previous = &current;
    }
    return false;
}

bool SegmentCrossesPolygons(const wxPoint& a, const wxPoint& b, const TPolygonList& polygons) {
    for (const TPointList& polygon : polygons)
        if (SegmentCrossesPolygon(a, b, polygon)) return true;
    return false;
}

bool IsPointInTriangle(TTriangle& triangle, const wxPoint& point) {
    const TTrianglePoint& A = triangle.a;
    const TTrianglePoint& B = triangle.b;
    const TTrianglePoint& C = triangle.c;
    // The area is worked out once and then reused, so code that moves a corner must clear hasArea.
    // It keeps its sign, which makes s and t positive inside for either order of the corners.
    if (!triangle.hasArea) {
        const double twice = A.y * (C.x - B.x) - C.x * B.y + A.x * (B.y - C.y) + C.y * B.x;
        triangle.area = Truncate(twice) * 0.5;
        triangle.hasArea = true;
    }
    const double twiceArea = 2.0 * triangle.area;
    const double px = point.x, py = point.y;
    // s and t are the weights of B and C, and 1 - s - t is that of A; all three must be at least
    // 0, so the border is inside. For (0,0), (4,0), (0,4) and the point (1,1), twiceArea is 16, s
    // and t are 0.25 and the rest is 0.5.
    const double s = (A.y * C.x - A.x * C.y + (C.y - A.y) * px + (A.x - C.x) * py) / twiceArea;
    const double t = (A.x * B.y - A.y * B.x + (A.y - B.y) * px + (B.x - A.x) * py) / twiceArea;
    return s >= 0 && t >= 0 && 1 - s - t >= 0;
}

wxPoint ProjectPointOnLine(const wxPoint& a, const wxPoint& b, const wxPoint& p) {
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float numerator = (p.y - a.y) * dy + (p.x - a.x) * dx;
    const float denominator = dy * dy + dx * dx;
    // t is the position along a to b and is not limited to 0..1, so the result may lie beyond
    // either end. For a (0,0), b (10,0), p (3,4) it is 30 / 100, giving (3,0). If a equals b, 0 /
    // 0 is NaN, Truncate turns it into 0 and the result is a.
    const double t = static_cast<double>(numerator) / static_cast<double>(denominator);
    return wxPoint(a.x + Truncate(dx * t), a.y + Truncate(dy * t));
}

// Tests the box around the segment, not the line itself; for a point already on the line this
// tells whether it lies between the ends.
bool IsPointInSegmentBox(const wxPoint& a, const wxPoint& b, const wxPoint& p) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

int32_t Orientation(const wxPoint& a, const wxPoint& b, const wxPoint& c) {
    // The same product as Orient with the sign turned round in the result: a (0,0), b (10,0), c
    // (5,3) gives v = -30 and returns 1.
    const int64_t v = int64_t(b.y - a.y) * (c.x - a.x) - int64_t(c.y - a.y) * (b.x - a.x);
    return v < 0 ? 1 : (v == 0 ? 0 : -1);
}

// The offset is how far the square's corner lies before the point, so size 7 with offset 3 centres
// it. Where squares overlap, the lower index wins.
int32_t FindPointHandle(const wxPoint& point, const TPointList& points, int32_t size, int32_t offset) {
    for (size_t i = 0; i < points.size(); ++i)
        if (TRect(points[i].x - offset, points[i].y - offset, size, size).Contains(point))
            return static_cast<int32_t>(i);
    return -1;
}

bool FindPolygonPointHandle(const wxPoint& point, const TPolygonList& polygons, int32_t& polygonIndex,
                            int32_t& pointIndex, int32_t size, int32_t offset) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        const int32_t found = FindPointHandle(point, polygons[i], size, offset);
        // Both outputs are written together on a match and stay untouched if there is none.
        if (found < 0) continue;
        polygonIndex = static_cast<int32_t>(i);
        pointIndex = found;
        return true;
    }
    return false;
}

wxPoint GetPolygonPoint(const TPolygonList& polygons, int32_t polygonIndex, int32_t pointIndex) {
    if (polygonIndex < 0 || polygonIndex >= static_cast<int32_t>(polygons.size())) return wxPoint(-1, -1);
    const TPointList& polygon = polygons[polygonIndex];
    if (pointIndex < 0 || pointIndex >= static_cast<int32_t>(polygon.size())) return wxPoint(-1, -1);
    return polygon[pointIndex];
}

// onEdge is overwritten for each edge tried, so it and insertIndex mean something only when the
// result is true.
bool FindEdgeNearPoint(const wxPoint& point, const TPointList& polygon, int32_t& insertIndex,
                       wxPoint& onEdge) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const wxPoint& from = polygon[i];
        const wxPoint& to = polygon[(i + 1) % n];
        // A repeated corner makes an edge of no length, which no point lies along.
        if (from == to) continue;
        const float dx = static_cast<float>(int64_t(to.x) - from.x);
        const float dy = static_cast<float>(int64_t(to.y) - from.y);
        float t;
        float difference;
        // Measuring along the longer axis keeps the divisor from being zero. For the edge (0,0) to
        // (10,2) and the point (5,2), t is 0.5, y is 1, onEdge is (5,1) and the difference is 1, a
        // hit.
        if (std::abs(dy) < std::abs(dx)) {
            t = (point.x - from.x) / dx;
            const float y = from.y + dy * t;
            onEdge = wxPoint(point.x, Truncate(y));
            difference = point.y - y;
        } else {
            t = (point.y - from.y) / dy;
            const float x = from.x + dx * t;
            onEdge = wxPoint(Truncate(x), point.y);
            difference = point.x - x;
        }
        // t below 1 leaves the end corner to the next edge. The difference is truncated first, so
        // 1.9 becomes 1 and passes while 2.0 fails.
        if (t >= 0.0f && t < 1.0f && std::abs(Truncate(difference)) < 1.5) {
            // The index at which a new point goes between the two corners; for the closing edge it
            // is n, the end of the list.
            insertIndex = static_cast<int32_t>(i + 1);
            return true;
        }
    }
    return false;
}

bool FindPolygonEdgeNearPoint(const wxPoint& point, const TPolygonList& polygons, int32_t& polygonIndex,
                              int32_t& insertIndex, wxPoint& onEdge) {
    // Counts along with the loop, so after a failed search it equals the number of polygons and is
    // no valid index.
    polygonIndex = 0;
    for (const TPointList& polygon : polygons) {
        if (FindEdgeNearPoint(point, polygon, insertIndex, onEdge)) return true;
        ++polygonIndex;
    }
    return false;
}

// Where rectangles overlap, the one earliest in the list wins.
int32_t FindRectIndex(const wxPoint& point, const std::vector<TRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(point)) return static_cast<int32_t>(i);
    return -1;
}
