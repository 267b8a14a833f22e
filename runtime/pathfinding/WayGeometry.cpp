// WayGeometry: the containment, sight and border search tests of path finding.
#include "runtime/pathfinding/WayGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The range is clamped before the cast because converting an out-of-range double to int32_t is
// undefined. NaN and infinities become 0, and fractions drop towards zero, so -0.5 also gives 0.
int32_t Truncate(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Sight from an edge's corners: side values across the segment, along values on it.
struct Projected {
    double side;
    double along;
};

// Compares exactly, so a fractional coordinate matches no corner.
bool IsEndpoint(const wxPoint& p, double x, double y) {
    return p.x == x && p.y == y;
}

} // namespace

bool PointInPolygons(int32_t x, int32_t y, const TPolygonList& polygons) {
    const wxPoint point(x, y);
    const wxPoint far(kDividingCoordinate, y);
    bool inside = false;
    for (const TPointList& polygon : polygons) {
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const wxPoint& a = polygon[j];
            const wxPoint& b = polygon[i];
            // Half-open in y: a corner exactly at height y counts with the larger values, so a
            // corner shared by two edges is not counted twice. With y = 10, an edge from 5 to 10
            // spans but the next from 10 to 15 does not. Horizontal edges never span.
            const bool spans = a.y >= y ? b.y < y : b.y >= y;
            if (spans && (x >= a.x || x >= b.x) && SegmentsIntersect(point, far, a, b)) inside = !inside;
        }
    }
    // The flag runs on across polygons, so a polygon nested in another cuts a hole.
    return inside;
}

bool LineOfSight(double x1, double y1, double x2, double y2, const TPolygonList& polygons) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment of zero length skips the edge tests and is decided by containment alone.
    if (length > 0.0) {
        const double cosine = dx / length, sine = dy / length;
        const auto project = [&](const wxPoint& p) {
            const double rx = p.x - x1, ry = p.y - y1;
            return Projected{ry * cosine - rx * sine, ry * sine + rx * cosine};
        };
        for (const TPointList& polygon : polygons) {
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const wxPoint& a = polygon[j];
                const wxPoint& b = polygon[i];
                if ((IsEndpoint(a, x1, y1) && IsEndpoint(b, x2, y2)) || (IsEndpoint(a, x2, y2) && IsEndpoint(b, x1, y1)))
                    return true;
                const Projected pa = project(a), pb = project(b);
                // Strict signs let the segment touch a corner without being blocked, which paths
                // that bend at border corners rely on.
                if ((pa.side > 0 && pb.side < 0) || (pa.side < 0 && pb.side > 0)) {
                    // Interpolates where the edge meets the segment's line. Sides 2 and -6 with
                    // along values 10 and 30 give 10 + 20 * 2/8 = 15, which blocks if the length
                    // is at least 15.
                    const double along = pa.along + (pb.along - pa.along) * (pa.side / (pa.side - pb.side));
                    if (along >= 0 && along <= length) return false;
                } else if (pa.side == 0 && pb.side == 0) {
                    // For an edge on the segment's own line, lying wholly within the segment is
                    // allowed, but reaching past an end blocks. With length 10, an edge from 2 to
                    // 6 passes and one from 4 to 12 blocks.
                    const bool overlaps = (pa.along >= 0 || pb.along >= 0) && (pa.along <= length || pb.along <= length);
                    const bool within = pa.along >= 0 && pa.along <= length && pb.along >= 0 && pb.along <= length;
                    if (overlaps && !within) return false;
                }
            }
        }
    }
    // A chord across a notch between two corners may cross no edge and still run outside; the
    // midpoint, cut to whole pixels, catches that.
    return PointInPolygons(Truncate((x1 + x2) / 2), Truncate((y1 + y2) / 2), polygons);
}

// Grows a set of settled nodes from the start, as in Dijkstra's algorithm, testing sight on demand
// instead of building a graph first. The caller's path is written only on success.
bool SearchBorderPath(double x1, double y1, double x2, double y2, const TPolygonList& polygons, TPointList& path) {
    const wxPoint start(Truncate(x1), Truncate(y1));
    const wxPoint target(Truncate(x2), Truncate(y2));
    if (!PointInPolygons(start.x, start.y, polygons) || !PointInPolygons(target.x, target.y, polygons)) return false;
    if (LineOfSight(start.x, start.y, target.x, target.y, polygons)) {
        path.assign(1, target);
        return true;
    }
    size_t corners = 0;
    for (const TPointList& polygon : polygons) corners += polygon.size();
    if (corners + 2 > kBorderSearchNodes) return false;

    struct Node {
        wxPoint at;
        int32_t parent;
        float cost;
    };
    std::vector<Node> nodes;
    nodes.reserve(corners + 2);
    nodes.push_back({start, -1, 0.0f});
    for (const TPointList& polygon : polygons)
        for (const wxPoint& p : polygon) nodes.push_back({p, -1, 0.0f});
    nodes.push_back({target, -1, 0.0f});
    size_t targetIndex = nodes.size() - 1;
    // Nodes before `settled` have their final cost; each round settles the cheapest one seen.
    for (size_t settled = 1;; ++settled) {
        float best = 9999999.0f;
        size_t from = 0, to = 0;
        for (size_t k = 0; k < settled; ++k) {
            for (size_t j = settled; j < nodes.size(); ++j) {
                const double ex = nodes[j].at.x - nodes[k].at.x, ey = nodes[j].at.y - nodes[k].at.y;
                const float value = nodes[k].cost + static_cast<float>(std::sqrt(ex * ex + ey * ey));
                // The cheap cost test comes first because sight walks the polygons' edges. Being
                // strict, it keeps the first pair found on a tie.
                if (value >= best) continue;
                if (!LineOfSight(nodes[k].at.x, nodes[k].at.y, nodes[j].at.x, nodes[j].at.y, polygons)) continue;
                best = value;
                from = k;
                to = j;
            }
        }
        // Candidates start at index 1 or higher, so 0 means no unsettled node is in sight.
        if (to == 0) return false;
        // Parents are slots below `settled`, which later swaps leave in place, so these indices
        // stay valid.
        nodes[to].parent = static_cast<int32_t>(from);
        nodes[to].cost = best;
        std::swap(nodes[to], nodes[settled]);
        // The swap may move the target, either as the node displaced or as the one just settled,
        // so its index must follow.
        if (targetIndex == settled) targetIndex = to;
        else if (targetIndex == to) targetIndex = settled;
        if (targetIndex == settled) break;
    }
    path.clear();
    // Starts at the target's parent and stops before node 0, the start, which leaves both ends
    // out.
    for (int32_t n = nodes[targetIndex].parent; n > 0; n = nodes[n].parent) path.push_back(nodes[n].at);
    std::reverse(path.begin(), path.end());
    return true;
}

// The area is computed once and kept, so changing a corner afterwards requires clearing hasArea.
// The tolerance is a share of the corner weights, not a pixel distance.
bool TriangleContainsPoint(TTriangle& triangle, const wxPoint& point, double tolerance) {
    const TTrianglePoint& A = triangle.a;
    const TTrianglePoint& B = triangle.b;
    const TTrianglePoint& C = triangle.c;
    if (!triangle.hasArea) {
        // The sign follows the winding and is kept, so the weights below come out alike for both
        // directions. Corners (0,0), (4,0), (0,3) give 12 and area 6; point (1,1) then has s =
        // 0.25 and t = 1/3, hence inside.
        const double twice = A.y * (C.x - B.x) - C.x * B.y + A.x * (B.y - C.y) + C.y * B.x;
        triangle.area = Truncate(twice) * 0.5;
        triangle.hasArea = true;
    }
    if (triangle.area == 0.0) return false;
    const double twiceArea = 2.0 * triangle.area;
    const double px = point.x, py = point.y;
    const double s = (A.y * C.x - A.x * C.y + (C.y - A.y) * px + (A.x - C.x) * py) / twiceArea;
    const double t = (A.x * B.y - A.y * B.x + (A.y - B.y) * px + (B.x - A.x) * py) / twiceArea;
    return s >= -tolerance && t >= -tolerance && 1 - s - t >= -tolerance;
}

// Over the regions of the triangle's parameter plane: a corner, an edge or the inside.
TFloatPoint ClosestPointOnTriangle(const TTriangle& triangle, const wxPoint& point) {
    const float ax = static_cast<float>(triangle.a.x), ay = static_cast<float>(triangle.a.y);
    const float abx = static_cast<float>(triangle.b.x) - ax, aby = static_cast<float>(triangle.b.y) - ay;
    const float acx = static_cast<float>(triangle.c.x) - ax, acy = static_cast<float>(triangle.c.y) - ay;
    const auto at = [&](float v, float w) { return TFloatPoint{ax + abx * v + acx * w, ay + aby * v + acy * w}; };
    const auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float apx = point.x - ax, apy = point.y - ay;
    const float d1 = abx * apx + aby * apy, d2 = acx * apx + acy * apy;
    if (d1 <= 0 && d2 <= 0) return at(0, 0);
    const float bpx = apx - abx, bpy = apy - aby;
    const float d3 = abx * bpx + aby * bpy, d4 = acx * bpx + acy * bpy;
    if (d3 >= 0 && d4 <= d3) return at(1, 0);
    const float vc = d1 * d4 - d3 * d2;
    // The ratio is the point's projection along the edge from a to b: for an edge of length 10 and
    // a point 4 along it, d1 = 40 and d3 = -60, giving 0.4.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return at(clamp01(d1 / (d1 - d3)), 0);
    const float cpx = apx - acx, cpy = apy - acy;
    const float d5 = abx * cpx + aby * cpy, d6 = acx * cpx + acy * cpy;
    if (d6 >= 0 && d5 <= d6) return at(0, 1);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return at(0, clamp01(d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const float w = clamp01((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return at(1 - w, w);
    }
    const float sum = va + vb + vc;
    if (sum == 0) return at(0, 0);
    return at(vb / sum, vc / sum);
}

int32_t AngleDifference(int32_t a, int32_t b) {
    const int32_t d = a - b;
    // Trying a full turn either way handles the wrap at 0: 350 and 10 differ by 340, and 340 - 360
    // gives 20. The 0 to 180 result needs inputs at most 540 apart.
    return std::min({std::abs(d), std::abs(d + 360), std::abs(d - 360)});
}
