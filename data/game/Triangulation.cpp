// Triangulation: a fan over the convex boundary, inner points inserted by splitting the
// triangle or edge they fall on, then edges flipped until every triangle is Delaunay. The
// predicates are exact: coordinates are bounded so that the in-circle test fits 128 bits.
#include "data/game/Triangulation.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

constexpr int64_t kCoordinateLimit = int64_t(1) << 30;

using Corners = std::array<int32_t, 3>; // point indexes, positive orientation

int64_t Cross(const wxPoint& a, const wxPoint& b, const wxPoint& c) {
    return (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
}

// Positive when d lies strictly inside the circle through a, b, c (positive orientation).
bool InCircle(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& d) {
    const __int128 adx = int64_t(a.x) - d.x, ady = int64_t(a.y) - d.y;
    const __int128 bdx = int64_t(b.x) - d.x, bdy = int64_t(b.y) - d.y;
    const __int128 cdx = int64_t(c.x) - d.x, cdy = int64_t(c.y) - d.y;
    const __int128 det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                         (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return det > 0;
}

class Mesh {
public:
    explicit Mesh(std::vector<wxPoint> allPoints) : points(std::move(allPoints)) {}

    void Fan(int32_t boundaryCount) {
        for (int32_t i = 1; i + 1 < boundaryCount; ++i) {
            if (Cross(points[0], points[i], points[i + 1]) <= 0)
                throw TriangulationError("boundary is not convex");
            triangles.push_back({0, i, i + 1});
        }
    }

    void Insert(int32_t p) {
        const wxPoint& point = points[p];
        for (size_t t = 0; t < triangles.size(); ++t) {
            const Corners c = triangles[t];
            int64_t side[3];
            for (int e = 0; e < 3; ++e)
                side[e] = Cross(points[c[e]], points[c[(e + 1) % 3]], point);
            if (side[0] < 0 || side[1] < 0 || side[2] < 0) continue;
            const int zeros = (side[0] == 0) + (side[1] == 0) + (side[2] == 0);
            if (zeros >= 2) throw TriangulationError("repeated point");
            if (zeros == 0) {
                triangles[t] = {c[0], c[1], p};
                triangles.push_back({c[1], c[2], p});
                triangles.push_back({c[2], c[0], p});
                return;
            }
            const int e = side[0] == 0 ? 0 : (side[1] == 0 ? 1 : 2);
            SplitEdge(t, e, p);
            return;
        }
        throw TriangulationError("point outside the boundary");
    }

    void MakeDelaunay() {
        // Each flip removes an edge that fails the in-circle test; the count is bounded.
        for (bool flipped = true; flipped;) {
            flipped = false;
            std::map<std::pair<int32_t, int32_t>, std::pair<size_t, int>> edges;
            for (size_t t = 0; t < triangles.size() && !flipped; ++t) {
                for (int e = 0; e < 3 && !flipped; ++e) {
                    const int32_t a = triangles[t][e];
                    const int32_t b = triangles[t][(e + 1) % 3];
                    const auto other = edges.find({b, a});
                    if (other == edges.end()) {
                        edges[{a, b}] = {t, e};
                        continue;
                    }
                    flipped = FlipIfNeeded(other->second.first, other->second.second, t, e);
                }
            }
        }
    }

    std::vector<TriangleCorners> Result() const {
        std::vector<TriangleCorners> out;
        out.reserve(triangles.size());
        for (const Corners& c : triangles)
            out.push_back({points[c[0]], points[c[1]], points[c[2]]});
        return out;
    }

private:
    // Splits triangle t and its neighbour across edge e at the point p on that edge.
    void SplitEdge(size_t t, int e, int32_t p) {
        const Corners c = triangles[t];
        const int32_t a = c[e], b = c[(e + 1) % 3], opposite = c[(e + 2) % 3];
        triangles[t] = {a, p, opposite};
        triangles.push_back({p, b, opposite});
        for (size_t u = 0; u < triangles.size(); ++u) {
            for (int f = 0; f < 3; ++f) {
                if (triangles[u][f] != b || triangles[u][(f + 1) % 3] != a) continue;
                const int32_t far = triangles[u][(f + 2) % 3];
                triangles[u] = {b, p, far};
                triangles.push_back({p, a, far});
                return;
            }
        }
    }

    // Triangles s (edge f: a -> b) and t (edge e: b -> a) share an edge; flip it when the far
    // corner of t lies inside the circle of s.
    bool FlipIfNeeded(size_t s, int f, size_t t, int e) {
        const int32_t a = triangles[s][f];
        const int32_t b = triangles[s][(f + 1) % 3];
        const int32_t c = triangles[s][(f + 2) % 3];
        const int32_t d = triangles[t][(e + 2) % 3];
        if (!InCircle(points[a], points[b], points[c], points[d])) return false;
        triangles[s] = {a, d, c};
        triangles[t] = {d, b, c};
        return true;
    }

    std::vector<wxPoint> points;
    std::vector<Corners> triangles;
};

void CheckRange(const wxPoint& p) {
    if (std::llabs(p.x) > kCoordinateLimit || std::llabs(p.y) > kCoordinateLimit)
        throw TriangulationError("coordinate out of range");
}

} // namespace

std::vector<TriangleCorners> TriangulateConvex(const std::vector<wxPoint>& boundary,
                                               const std::vector<wxPoint>& inner) {
    if (boundary.size() < 3) throw TriangulationError("boundary has fewer than three corners");
    std::vector<wxPoint> all = boundary;
    all.insert(all.end(), inner.begin(), inner.end());
    for (const wxPoint& p : all)
        CheckRange(p);
    Mesh mesh(std::move(all));
    mesh.Fan(static_cast<int32_t>(boundary.size()));
    for (size_t i = 0; i < inner.size(); ++i)
        mesh.Insert(static_cast<int32_t>(boundary.size() + i));
    mesh.MakeDelaunay();
    return mesh.Result();
}
