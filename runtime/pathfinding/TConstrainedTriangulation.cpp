// TConstrainedTriangulation: the polygons are checked, every corner is swept into a
// triangulation of their convex hull, the polygon edges are forced in by flips, unconstrained
// edges are flipped until Delaunay, and a triangle is kept when an odd number of polygon edges
// separates it from the outside. Every predicate is exact integer arithmetic.
#include "runtime/pathfinding/TConstrainedTriangulation.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// Turns the rings into one point array and a list of index pairs, and builds a triangle mesh over
// them that refers to corners by index. Triangulate drives the mesh in a fixed order: Sweep makes
// the triangles, InsertConstraint needs them, MakeDelaunay must know all constraints, and
// InsideTriangles reads the finished result. Each refusal is thrown as a TriangulationError before
// the result is assigned, so a failed run leaves no triangles. The coordinate limit below is what
// the integer widths of the predicates rest on.
constexpr int64_t kCoordinateLimit = int64_t(1) << 29;

// Positive when a, b, c turn with positive orientation.
int64_t Orient(const wxPoint& a, const wxPoint& b, const wxPoint& c) {
    // Within the limit a difference is at most 2^30 and a product 2^60, so the result fits 64
    // bits. It is twice the signed area: (0,0), (4,0), (0,3) give 12, and swapping two corners
    // gives -12.
    return (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
}

int Sign(int64_t value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// True when d lies strictly inside the circle through a, b, c (positive orientation).
bool InCircle(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& d) {
    // Each of the three products can reach 2^122, which is why 64 bits do not suffice. For (0,0),
    // (4,0), (0,4) and d = (1,1) the sum is 16 + 40 + 40 = 96, so d is inside. A point on the
    // circle gives 0 and counts as outside.
    const __int128 adx = int64_t(a.x) - d.x, ady = int64_t(a.y) - d.y;
    const __int128 bdx = int64_t(b.x) - d.x, bdy = int64_t(b.y) - d.y;
    const __int128 cdx = int64_t(c.x) - d.x, cdy = int64_t(c.y) - d.y;
    const __int128 det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                         (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return det > 0;
}

std::string PointText(const wxPoint& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string EdgeText(const wxPoint& a, const wxPoint& b) {
    return PointText(a) + "-" + PointText(b);
}

// Closed segments share at least one point.
bool SegmentsTouch(const wxPoint& p, const wxPoint& q, const wxPoint& r, const wxPoint& s) {
    const int o1 = Sign(Orient(p, q, r)), o2 = Sign(Orient(p, q, s));
    const int o3 = Sign(Orient(r, s, p)), o4 = Sign(Orient(r, s, q));
    // All four points lie on one line, where orientation says nothing, so the extents along one
    // axis are compared. Extents 0..4 and 4..9 give 4 <= 4 and touch. The axis is one along which
    // p-q has length.
    if (o1 == 0 && o2 == 0) {
        const bool alongX = p.x != q.x;
        const auto lo = [&](const wxPoint& a, const wxPoint& b) { return alongX ? std::min(a.x, b.x) : std::min(a.y, b.y); };
        const auto hi = [&](const wxPoint& a, const wxPoint& b) { return alongX ? std::max(a.x, b.x) : std::max(a.y, b.y); };
        return std::max(lo(p, q), lo(r, s)) <= std::min(hi(p, q), hi(r, s));
    }
    // A product of 0 means that an end lies on the other segment's line, which counts as touching
    // when the other pair agrees.
    return o1 * o2 <= 0 && o3 * o4 <= 0;
}

bool CrossesProperly(const wxPoint& p, const wxPoint& q, const wxPoint& r, const wxPoint& s) {
    // Strict on both sides: segments that share an end or merely touch give a 0 and do not cross.
    return Sign(Orient(p, q, r)) * Sign(Orient(p, q, s)) < 0 && Sign(Orient(r, s, p)) * Sign(Orient(r, s, q)) < 0;
}

// Even-odd test for a point known to be off the polygon's edges.
bool InsideRing(const wxPoint& point, const std::vector<wxPoint>& ring) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const wxPoint& a = ring[i];
        const wxPoint& b = ring[j];
        // A corner at exactly the point's height counts as not above it, so a ring passing through
        // that height at a corner is counted once, and horizontal edges drop out.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        // The edge crosses the horizontal line; is the crossing right of the point?
        const int64_t side = Orient(a, b, point);
        // The sign of the orientation replaces a division. With a = (4,0), b = (4,4) and the point
        // (1,2) it is 12 while b is above a, so the crossing lies to the right and toggles the
        // result.
        if ((b.y > a.y) ? side > 0 : side < 0) inside = !inside;
    }
    return inside;
}

struct Edge {
    int32_t a;
    int32_t b;
};

// The smaller index goes into the high half, so an edge has one key whichever way it is given: 7-3
// and 3-7 both become 3 << 32 | 7.
uint64_t EdgeKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// Compares pairs of edges whose bounding boxes overlap and throws at the first bad pair. Edges
// without a common corner may not touch at all; edges with one may meet there but not run back
// over each other.
void CheckEdges(const std::vector<wxPoint>& points, const std::vector<Edge>& edges) {
    struct Span {
        Edge edge;
        int32_t minX, maxX, minY, maxY;
    };
    std::vector<Span> spans;
    spans.reserve(edges.size());
    for (const Edge& e : edges) {
        const wxPoint& a = points[e.a];
        const wxPoint& b = points[e.b];
        spans.push_back({e, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.minX < r.minX; });
    for (size_t i = 0; i < spans.size(); ++i) {
        // The spans are sorted by left end, so the first one starting beyond this right end rules
        // out all that follow.
        for (size_t j = i + 1; j < spans.size() && spans[j].minX <= spans[i].maxX; ++j) {
            if (spans[j].minY > spans[i].maxY || spans[i].minY > spans[j].maxY) continue;
            const Edge e = spans[i].edge, f = spans[j].edge;
            const wxPoint &p = points[e.a], &q = points[e.b], &r = points[f.a], &s = points[f.b];
            int32_t shared = -1, u = -1, w = -1;
            // Finds the common corner by index; u and w become the far ends of the two edges.
            // Equal positions under different indices were refused earlier, and a ring of three or
            // more points has no two edges with both ends in common.
            if (e.a == f.a || e.a == f.b) shared = e.a, u = e.b, w = e.a == f.a ? f.b : f.a;
            if (e.b == f.a || e.b == f.b) shared = e.b, u = e.a, w = e.b == f.a ? f.b : f.a;
            if (shared < 0) {
                if (SegmentsTouch(p, q, r, s))
                    throw TriangulationError("edges " + EdgeText(p, q) + " and " + EdgeText(r, s) + " intersect");
                continue;
            }
            const wxPoint &v = points[shared], &pu = points[u], &pw = points[w];
            // The sign tells a spike from a straight continuation. From (0,0), far ends (4,0) and
            // (2,0) give 8 and overlap, while (4,0) and (-2,0) give -8 and are accepted.
            const int64_t dot = (int64_t(pu.x) - v.x) * (int64_t(pw.x) - v.x) + (int64_t(pu.y) - v.y) * (int64_t(pw.y) - v.y);
            if (Orient(pu, v, pw) == 0 && dot > 0)
                throw TriangulationError("edges " + EdgeText(p, q) + " and " + EdgeText(r, s) + " overlap");
        }
    }
}

// A triangle mesh: corners with positive orientation, n[i] the neighbour across the edge
// opposite corner i (-1 on the hull).
class Mesh {
public:
    // Keeps a reference to the points, so the caller's vector must outlive the mesh and stay
    // unchanged.
    explicit Mesh(const std::vector<wxPoint>& allPoints)
        : points(allPoints), vertexTriangle(allPoints.size(), -1) {}

    void Sweep();
    void InsertConstraint(int32_t a, int32_t b);
    void MakeDelaunay();
    std::vector<TriangleCorners> InsideTriangles() const;

private:
    struct Triangle {
        int32_t v[3];
        int32_t n[3];
    };

    int32_t AddTriangle(int32_t a, int32_t b, int32_t c);
    int Slot(int32_t t, int32_t vertex) const;
    // The corner opposite the edge {a, b}.
    int OppositeSlot(int32_t t, int32_t a, int32_t b) const;
    void Join(int32_t t, int32_t a, int32_t b, int32_t u);
    void Relink(int32_t t, int32_t from, int32_t to);
    template <typename Visit> bool AnyAround(int32_t vertex, Visit visit) const;
    bool FindEdge(int32_t a, int32_t b, int32_t& t, int& slot) const;
    void Flip(int32_t t, int slot);
    void AddToHull(int32_t p, int32_t start);
    bool IsConstrained(int32_t a, int32_t b) const { return constrained.count(EdgeKey(a, b)) != 0; }

    const std::vector<wxPoint>& points;
    std::vector<Triangle> triangles;
    // For each vertex some triangle that has it as a corner, the entry point for AnyAround; -1
    // until Sweep has placed the vertex.
    std::vector<int32_t> vertexTriangle;
    std::vector<int32_t> next, previous, hullTriangle; // the hull, by its vertices
    // Keys of the polygon edges. MakeDelaunay must not flip them, and InsideTriangles counts them
    // as borders.
    std::unordered_set<uint64_t> constrained;
};

int32_t Mesh::AddTriangle(int32_t a, int32_t b, int32_t c) {
    const int32_t t = static_cast<int32_t>(triangles.size());
    triangles.push_back({{a, b, c}, {-1, -1, -1}});
    vertexTriangle[a] = vertexTriangle[b] = vertexTriangle[c] = t;
    return t;
}

// The vertex must be a corner of t: slot 2 is returned without being compared.
int Mesh::Slot(int32_t t, int32_t vertex) const {
    const Triangle& tri = triangles[t];
    return tri.v[0] == vertex ? 0 : (tri.v[1] == vertex ? 1 : 2);
}

int Mesh::OppositeSlot(int32_t t, int32_t a, int32_t b) const {
    const Triangle& tri = triangles[t];
    for (int i = 0; i < 3; ++i)
        if (tri.v[i] != a && tri.v[i] != b) return i;
    return 0;
}

// Sets the link on both sides, since the walks cross an edge from either triangle.
void Mesh::Join(int32_t t, int32_t a, int32_t b, int32_t u) {
    triangles[t].n[OppositeSlot(t, a, b)] = u;
    triangles[u].n[OppositeSlot(u, a, b)] = t;
}

void Mesh::Relink(int32_t t, int32_t from, int32_t to) {
    // -1 stands for the outside of the hull, where no triangle has to be told.
    if (t < 0) return;
    for (int32_t& n : triangles[t].n)
        if (n == from) n = to;
}

// Turns around the vertex from its recorded triangle until it is back there or meets the hull. In
// the second case it returns to the start and turns the other way, so triangles on both sides are
// visited. The visitor stops the walk by returning true and must not change the mesh.
template <typename Visit> bool Mesh::AnyAround(int32_t vertex, Visit visit) const {
    const int32_t start = vertexTriangle[vertex];
    int32_t t = start;
    do {
        if (visit(t)) return true;
        // The edge opposite the next corner contains the vertex, so crossing it stays among the
        // triangles around it.
        t = triangles[t].n[(Slot(t, vertex) + 1) % 3];
    } while (t >= 0 && t != start);
    if (t == start) return false;
    for (t = triangles[start].n[(Slot(start, vertex) + 2) % 3]; t >= 0; t = triangles[t].n[(Slot(t, vertex) + 2) % 3])
        if (visit(t)) return true;
    return false;
}

// Looks among the triangles around a for one that also has b. The outputs are written only when
// one is found.
bool Mesh::FindEdge(int32_t a, int32_t b, int32_t& t, int& slot) const {
    return AnyAround(a, [&](int32_t candidate) {
        const Triangle& tri = triangles[candidate];
        if (tri.v[0] != b && tri.v[1] != b && tri.v[2] != b) return false;
        t = candidate;
        slot = OppositeSlot(candidate, a, b);
        return true;
    });
}

// Triangles (a, b, c) and (d, c, b) become (a, b, d) and (a, d, c).
void Mesh::Flip(int32_t t, int slot) {
    // Both triangles are copied, because their entries are overwritten while the old corners and
    // neighbours are still needed.
    const Triangle old = triangles[t];
    const int32_t a = old.v[slot], b = old.v[(slot + 1) % 3], c = old.v[(slot + 2) % 3];
    const int32_t u = old.n[slot];
    const Triangle other = triangles[u];
    const int j = OppositeSlot(u, b, c);
    const int32_t d = other.v[j];
    const int32_t acrossAB = old.n[(slot + 2) % 3], acrossCA = old.n[(slot + 1) % 3];
    const int32_t acrossBD = other.n[(j + 1) % 3], acrossDC = other.n[(j + 2) % 3];
    // Neighbour order follows the corners: opposite a lies b-d, opposite b the new diagonal to u,
    // opposite d the edge a-b.
    triangles[t] = {{a, b, d}, {acrossBD, u, acrossAB}};
    triangles[u] = {{a, d, c}, {acrossDC, acrossCA, t}};
    // Only b-d and c-a change their triangle; a-b stays with t and d-c with u, so those outer
    // neighbours need no new link.
    Relink(acrossBD, u, t);
    Relink(acrossCA, t, u);
    // t has lost c and u has lost b, so a recorded triangle could otherwise lack its vertex and
    // AnyAround would start wrongly.
    vertexTriangle[a] = vertexTriangle[b] = vertexTriangle[d] = t;
    vertexTriangle[c] = u;
}

void Mesh::Sweep() {
    const int32_t count = static_cast<int32_t>(points.size());
    std::vector<int32_t> order(count);
    for (int32_t i = 0; i < count; ++i) order[i] = i;
    // Sorted by x and then y, each later point lies outside the hull of those before it, which
    // AddToHull relies on.
    std::sort(order.begin(), order.end(), [&](int32_t l, int32_t r) {
        return points[l].x != points[r].x ? points[l].x < points[r].x : points[l].y < points[r].y;
    });
    // Skips the leading points that lie on one line. For (0,0), (0,1), (0,2), (3,1) it ends at 3,
    // and the fan has two triangles.
    int32_t k = 2;
    while (k < count && Orient(points[order[0]], points[order[1]], points[order[k]]) == 0) ++k;
    if (k >= count) throw TriangulationError("the polygons have no area");
    next.assign(count, -1);
    previous.assign(count, -1);
    hullTriangle.assign(count, -1);
    const auto link = [&](int32_t from, int32_t to, int32_t t) {
        next[from] = to;
        previous[to] = from;
        hullTriangle[from] = t;
    };
    // The first collinear corners and the first corner off their line make a fan.
    const int32_t apex = order[k];
    // The side of the apex decides the corner order, so that the triangles and the hull links turn
    // with positive orientation either way.
    const bool left = Orient(points[order[0]], points[order[1]], points[apex]) > 0;
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i + 1 < k; ++i) {
        const int32_t a = order[i], b = order[i + 1];
        const int32_t t = left ? AddTriangle(a, b, apex) : AddTriangle(b, a, apex);
        if (last >= 0) Join(t, a, apex, last);
        if (left) link(a, b, t);
        else link(b, a, t);
        if (first < 0) first = t;
        last = t;
    }
    // The loop linked just the edges along the line; the two edges at the apex close the hull.
    if (left) {
        link(order[k - 1], apex, last);
        link(apex, order[0], first);
    } else {
        link(order[0], apex, first);
        link(apex, order[k - 1], last);
    }
    // The search for a visible edge starts at the point added last, which is still on the hull as
    // the furthest in sort order.
    for (int32_t m = k + 1; m < count; ++m) AddToHull(order[m], order[m - 1]);
}

// p lies outside the hull: it joins every hull edge that it sees.
void Mesh::AddToHull(int32_t p, int32_t start) {
    const wxPoint& point = points[p];
    // A hull edge in line with the point is not seen, which avoids a triangle without area.
    const auto sees = [&](int32_t from) { return Orient(points[from], points[next[from]], point) < 0; };
    int32_t seen = start;
    while (!sees(seen)) {
        seen = next[seen];
        if (seen == start) throw TriangulationError("the sweep lost its hull");
    }
    // Widens the seen edge both ways to the whole run of visible edges, from vertex left to vertex
    // right.
    int32_t left = seen, right = next[seen];
    while (sees(previous[left])) left = previous[left];
    while (sees(right)) right = next[right];
    int32_t first = -1, last = -1;
    for (int32_t a = left; a != right; a = next[a]) {
        const int32_t b = next[a];
        // The point lies on the negative side of a-b, so the corners are given as b, a, p to turn
        // positively.
        const int32_t t = AddTriangle(b, a, p);
        Join(t, a, b, hullTriangle[a]);
        if (last >= 0) Join(t, a, p, last);
        if (first < 0) first = t;
        last = t;
    }
    // Relinking waits until the loop is done, because the loop follows the old next entries.
    // Vertices between left and right drop out of the hull.
    next[left] = p;
    previous[p] = left;
    hullTriangle[left] = first;
    next[p] = right;
    previous[right] = p;
    hullTriangle[p] = last;
}

// Flips the edges that cross a-b until a-b is an edge (each flip keeps the mesh valid).
void Mesh::InsertConstraint(int32_t a, int32_t b) {
    // Recorded even when the edge exists already, since later steps ask for constraints by key and
    // not by how they arose.
    constrained.insert(EdgeKey(a, b));
    int32_t t;
    int slot;
    if (FindEdge(a, b, t, slot)) return;
    const wxPoint &pa = points[a], &pb = points[b];
    int32_t right = -1, left = -1;
    // Looks for the triangle at a that the line to b enters: v1 must lie strictly right of the
    // line and v2 strictly left. Their edge is the first one crossed.
    AnyAround(a, [&](int32_t candidate) {
        const Triangle& tri = triangles[candidate];
        const int s = Slot(candidate, a);
        const int32_t v1 = tri.v[(s + 1) % 3], v2 = tri.v[(s + 2) % 3];
        if (Orient(pa, points[v1], pb) <= 0 || Orient(pa, pb, points[v2]) <= 0) return false;
        t = candidate, right = v1, left = v2;
        return true;
    });
    if (right < 0) throw TriangulationError("edge " + EdgeText(pa, pb) + " cannot be inserted");
    std::deque<Edge> crossing{{right, left}};
    // Walks from triangle to triangle towards b. The far corner w replaces the end on its own
    // side, so right-left is again the edge crossed next.
    for (;;) {
        const int32_t u = triangles[t].n[OppositeSlot(t, right, left)];
        if (u < 0) throw TriangulationError("edge " + EdgeText(pa, pb) + " leaves the hull");
        const int32_t w = triangles[u].v[OppositeSlot(u, right, left)];
        if (w == b) break;
        const int64_t side = Orient(pa, pb, points[w]);
        if (side == 0) throw TriangulationError("point " + PointText(points[w]) + " lies on edge " + EdgeText(pa, pb));
        (side > 0 ? left : right) = w;
        crossing.push_back({right, left});
        t = u;
    }
    while (!crossing.empty()) {
        const Edge e = crossing.front();
        crossing.pop_front();
        // Looked up again because earlier flips have changed which triangles hold this edge.
        FindEdge(e.a, e.b, t, slot);
        const int32_t u = triangles[t].n[slot];
        const int32_t x = triangles[t].v[slot];
        const int32_t y = triangles[u].v[OppositeSlot(u, e.a, e.b)];
        // Flipping is allowed only if the ends lie on opposite sides of x-y; otherwise a new
        // triangle would be flat or turned over.
        if (Sign(Orient(points[x], points[y], points[e.a])) * Sign(Orient(points[x], points[y], points[e.b])) >= 0) {
            crossing.push_back(e); // not convex yet: other flips open it up
            continue;
        }
        Flip(t, slot);
        // A diagonal that still crosses a-b goes back into the queue. If the single edge
        // (2,-1)-(2,1) crosses (0,0)-(4,0), its flip yields the constraint itself, nothing
        // crosses, and the loop ends.
        if (CrossesProperly(points[x], points[y], pa, pb)) crossing.push_back({x, y});
    }
}

void Mesh::MakeDelaunay() {
    std::vector<Edge> pending;
    for (const Triangle& tri : triangles)
        for (int i = 0; i < 3; ++i) pending.push_back({tri.v[(i + 1) % 3], tri.v[(i + 2) % 3]});
    while (!pending.empty()) {
        const Edge e = pending.back();
        pending.pop_back();
        int32_t t;
        int slot;
        // Polygon edges must stay, and an edge that an earlier flip removed is no longer found.
        if (IsConstrained(e.a, e.b) || !FindEdge(e.a, e.b, t, slot)) continue;
        const int32_t u = triangles[t].n[slot];
        if (u < 0) continue;
        const Triangle& tri = triangles[t];
        const int32_t a = tri.v[slot], b = tri.v[(slot + 1) % 3], c = tri.v[(slot + 2) % 3];
        const int32_t d = triangles[u].v[OppositeSlot(u, b, c)];
        // The strict test leaves four corners on one circle alone, which would otherwise flip back
        // and forth without end. A d inside the circle also makes the quadrilateral convex, so no
        // separate check is needed.
        if (!InCircle(points[a], points[b], points[c], points[d])) continue;
        Flip(t, slot);
        // The four sides now face other corners and have to be tested again.
        pending.insert(pending.end(), {{a, b}, {b, d}, {d, c}, {c, a}});
    }
}

std::vector<TriangleCorners> Mesh::InsideTriangles() const {
    std::vector<int8_t> inside(triangles.size(), -1);
    std::vector<int32_t> queue;
    for (size_t t = 0; t < triangles.size() && queue.empty(); ++t) {
        const Triangle& tri = triangles[t];
        for (int i = 0; i < 3 && queue.empty(); ++i) {
            if (tri.n[i] >= 0) continue;
            // Entering through a hull edge that is a polygon edge leads inside; through any other
            // hull edge it leads into a pocket outside the polygon. This one triangle seeds the
            // fill.
            inside[t] = IsConstrained(tri.v[(i + 1) % 3], tri.v[(i + 2) % 3]) ? 1 : 0;
            queue.push_back(static_cast<int32_t>(t));
        }
    }
    while (!queue.empty()) {
        const int32_t t = queue.back();
        queue.pop_back();
        const Triangle& tri = triangles[t];
        for (int i = 0; i < 3; ++i) {
            const int32_t u = tri.n[i];
            if (u < 0 || inside[u] >= 0) continue;
            // Crossing a polygon edge toggles the state: 1 in the outer polygon, 0 in its hole, 1
            // again in a polygon within the hole.
            inside[u] = inside[t] ^ (IsConstrained(tri.v[(i + 1) % 3], tri.v[(i + 2) % 3]) ? 1 : 0);
            queue.push_back(u);
        }
    }
    std::vector<TriangleCorners> result;
    for (size_t t = 0; t < triangles.size(); ++t)
        if (inside[t] == 1) {
            const Triangle& tri = triangles[t];
            result.push_back({points[tri.v[0]], points[tri.v[1]], points[tri.v[2]]});
        }
    return result;
}

} // namespace

TConstrainedTriangulation::TConstrainedTriangulation(std::vector<wxPoint> outer) {
    rings.push_back(std::move(outer));
}

void TConstrainedTriangulation::AddHole(std::vector<wxPoint> hole) {
    rings.push_back(std::move(hole));
}

void TConstrainedTriangulation::Triangulate() {
    triangles.clear();
    std::vector<wxPoint> points;
    std::vector<Edge> edges;
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<wxPoint>& ring = rings[r];
        if (ring.size() < 3)
            throw TriangulationError("polygon " + std::to_string(r) + " has fewer than 3 points");
        const int32_t base = static_cast<int32_t>(points.size());
        const int32_t size = static_cast<int32_t>(ring.size());
        for (int32_t i = 0; i < size; ++i) {
            const wxPoint& p = ring[i];
            // Widened before abs, which would overflow for the smallest 32-bit value.
            if (std::abs(int64_t(p.x)) > kCoordinateLimit || std::abs(int64_t(p.y)) > kCoordinateLimit)
                throw TriangulationError("point " + PointText(p) + " is out of range");
            points.push_back(p);
            // The remainder closes the ring: three points from base 4 give 4-5, 5-6 and 6-4.
            edges.push_back({base + i, base + (i + 1) % size});
        }
    }
    // A sorted copy brings equal points side by side; the original order must stay because the
    // edges refer to it by index.
    std::vector<wxPoint> sorted = points;
    std::sort(sorted.begin(), sorted.end(), [](const wxPoint& l, const wxPoint& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; });
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] == sorted[i - 1]) throw TriangulationError("point " + PointText(sorted[i]) + " appears twice");
    CheckEdges(points, edges);
    // One corner per hole is enough, because CheckEdges has shown that no two rings touch.
    for (size_t r = 1; r < rings.size(); ++r)
        if (!InsideRing(rings[r][0], rings[0]))
            throw TriangulationError("hole " + std::to_string(r) + " lies outside the polygon");
    Mesh mesh(points);
    mesh.Sweep();
    for (const Edge& e : edges) mesh.InsertConstraint(e.a, e.b);
    mesh.MakeDelaunay();
    triangles = mesh.InsideTriangles();
}
