// PolygonTriangulation: the rings are checked first (corner count, repeats, area, edge
// crossings found by a sweep over x), then each hole is bridged into the outline from its
// rightmost corner to a visible outline corner, and ears are clipped from the joined ring.
// All predicates are exact integer arithmetic, so the result does not depend on rounding.
#include "data/game/PolygonTriangulation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace {

constexpr int64_t kPolygonCoordinateLimit = int64_t(1) << 29;

int64_t Turn(const wxPoint& a, const wxPoint& b, const wxPoint& c) {
    return (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
}

int64_t TwiceArea(const std::vector<wxPoint>& ring) {
    int64_t sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += int64_t(ring[j].x) * ring[i].y - int64_t(ring[i].x) * ring[j].y;
    return sum;
}

bool OnSegment(const wxPoint& a, const wxPoint& b, const wxPoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int SignOfTurn(int64_t v) {
    return (v > 0) - (v < 0);
}

// Touching counts as meeting.
bool SegmentsMeet(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& d) {
    const int d1 = SignOfTurn(Turn(a, b, c)), d2 = SignOfTurn(Turn(a, b, d));
    const int d3 = SignOfTurn(Turn(c, d, a)), d4 = SignOfTurn(Turn(c, d, b));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(a, b, c)) || (d2 == 0 && OnSegment(a, b, d)) ||
           (d3 == 0 && OnSegment(c, d, a)) || (d4 == 0 && OnSegment(c, d, b));
}

// Even-odd; the point must not lie on the ring.
bool InsideRing(const wxPoint& p, const std::vector<wxPoint>& ring) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const wxPoint& a = ring[j];
        const wxPoint& b = ring[i];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // p is left of the upward edge a->b (or right of a downward one) when the edge passes right of it.
        const int64_t t = Turn(a, b, p);
        if ((b.y > a.y) ? t > 0 : t < 0) inside = !inside;
    }
    return inside;
}

struct RingEdge {
    wxPoint a, b;
    int32_t ring;
    int32_t index; // of a within its ring
    int32_t ringSize;
};

void CheckRings(const std::vector<const std::vector<wxPoint>*>& rings) {
    std::unordered_set<uint64_t> seen;
    std::vector<RingEdge> edges;
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<wxPoint>& ring = *rings[r];
        if (ring.size() < 3) throw TriangulationError("a ring has fewer than three corners");
        for (const wxPoint& p : ring) {
            if (std::abs(int64_t(p.x)) > kPolygonCoordinateLimit ||
                std::abs(int64_t(p.y)) > kPolygonCoordinateLimit)
                throw TriangulationError("coordinate out of range");
            if (!seen.insert(uint64_t(uint32_t(p.x)) << 32 | uint32_t(p.y)).second)
                throw TriangulationError("repeated corner");
        }
        if (TwiceArea(ring) == 0) throw TriangulationError("a ring has no area");
        const int32_t n = int32_t(ring.size());
        for (int32_t i = 0; i < n; ++i)
            edges.push_back({ring[size_t(i)], ring[size_t((i + 1) % n)], int32_t(r), i, n});
    }
    std::sort(edges.begin(), edges.end(), [](const RingEdge& e, const RingEdge& f) {
        return std::min(e.a.x, e.b.x) < std::min(f.a.x, f.b.x);
    });
    for (size_t i = 0; i < edges.size(); ++i) {
        const RingEdge& e = edges[i];
        const int32_t right = std::max(e.a.x, e.b.x);
        for (size_t j = i + 1; j < edges.size() && std::min(edges[j].a.x, edges[j].b.x) <= right; ++j) {
            const RingEdge& f = edges[j];
            if (std::max(e.a.y, e.b.y) < std::min(f.a.y, f.b.y) ||
                std::max(f.a.y, f.b.y) < std::min(e.a.y, e.b.y))
                continue;
            if (e.ring == f.ring) {
                const bool fFollows = (e.index + 1) % e.ringSize == f.index;
                const bool eFollows = (f.index + 1) % f.ringSize == e.index;
                if (fFollows || eFollows) {
                    // Neighbours share one corner; they may only fold back onto each other.
                    const RingEdge& first = fFollows ? e : f;
                    const RingEdge& second = fFollows ? f : e;
                    if (Turn(first.a, first.b, second.b) == 0 &&
                        (int64_t(first.a.x) - first.b.x) * (int64_t(second.b.x) - first.b.x) +
                                (int64_t(first.a.y) - first.b.y) * (int64_t(second.b.y) - first.b.y) >
                            0)
                        throw TriangulationError("the outline folds back on itself");
                    continue;
                }
            }
            if (SegmentsMeet(e.a, e.b, f.a, f.b)) throw TriangulationError("edges cross or touch");
        }
    }
    for (size_t h = 1; h < rings.size(); ++h) {
        const wxPoint& p = rings[h]->front();
        if (!InsideRing(p, *rings[0])) throw TriangulationError("a hole lies outside the outline");
        for (size_t k = 1; k < rings.size(); ++k)
            if (k != h && InsideRing(p, *rings[k]))
                throw TriangulationError("a hole lies inside another hole");
    }
}

// The joined ring as a doubly linked list of corners; bridges repeat two corners.
class EarClipper {
public:
    explicit EarClipper(size_t capacity) { nodes.reserve(capacity); }

    int32_t AddRing(const std::vector<wxPoint>& ring, bool positive) {
        const int32_t first = int32_t(nodes.size());
        const int32_t n = int32_t(ring.size());
        const bool reverse = (TwiceArea(ring) > 0) != positive;
        for (int32_t i = 0; i < n; ++i) {
            nodes.push_back(
                {ring[size_t(reverse ? n - 1 - i : i)], first + (i + n - 1) % n, first + (i + 1) % n});
        }
        return first;
    }

    // Links the hole (a ring added with negative turning) to the outer ring at a corner that
    // sees the hole's rightmost corner.
    void Bridge(int32_t holeStart, int32_t outerStart) {
        int32_t m = holeStart;
        for (int32_t i = nodes[size_t(holeStart)].next; i != holeStart; i = nodes[size_t(i)].next)
            if (P(i).x > P(m).x || (P(i).x == P(m).x && P(i).y < P(m).y)) m = i;
        const int32_t outer = FindBridge(m, outerStart);
        Split(outer, m);
    }

    void Clip(std::vector<TriangleCorners>& out, int32_t start) {
        int32_t ear = start;
        int32_t stop = ear;
        bool filtered = false;
        while (nodes[size_t(ear)].prev != nodes[size_t(ear)].next) {
            const int32_t a = nodes[size_t(ear)].prev, c = nodes[size_t(ear)].next;
            const int64_t turn = Turn(P(a), P(ear), P(c));
            if (turn == 0) {
                // A straight or folded corner adds no area.
                Remove(ear);
                ear = stop = c;
                continue;
            }
            if (turn > 0 && IsEar(a, ear, c)) {
                out.push_back({P(a), P(ear), P(c)});
                Remove(ear);
                ear = stop = nodes[size_t(c)].next;
                continue;
            }
            ear = c;
            if (ear == stop) {
                if (filtered) throw TriangulationError("no ear left to clip");
                filtered = true;
            }
        }
    }

private:
    struct Node {
        wxPoint p;
        int32_t prev, next;
    };

    const wxPoint& P(int32_t i) const { return nodes[size_t(i)].p; }

    void Remove(int32_t i) {
        nodes[size_t(nodes[size_t(i)].prev)].next = nodes[size_t(i)].next;
        nodes[size_t(nodes[size_t(i)].next)].prev = nodes[size_t(i)].prev;
    }

    static bool InTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& p) {
        return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
    }

    bool IsEar(int32_t a, int32_t b, int32_t c) const {
        const int32_t minX = std::min({P(a).x, P(b).x, P(c).x}), maxX = std::max({P(a).x, P(b).x, P(c).x});
        const int32_t minY = std::min({P(a).y, P(b).y, P(c).y}), maxY = std::max({P(a).y, P(b).y, P(c).y});
        for (int32_t i = nodes[size_t(c)].next; i != a; i = nodes[size_t(i)].next) {
            const wxPoint& p = P(i);
            if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) continue;
            if (p == P(a) || p == P(c)) continue; // the other copy of a bridge corner
            // Only a corner that turns inward can block an ear.
            if (InTriangle(P(a), P(b), P(c), p) &&
                Turn(P(nodes[size_t(i)].prev), p, P(nodes[size_t(i)].next)) <= 0)
                return false;
        }
        return true;
    }

    // True when q lies in the inner wedge of the ring at corner i.
    bool WedgeContains(int32_t i, const wxPoint& q) const {
        const wxPoint& prev = P(nodes[size_t(i)].prev);
        const wxPoint& next = P(nodes[size_t(i)].next);
        const wxPoint& p = P(i);
        if (Turn(prev, p, next) >= 0) return Turn(p, next, q) >= 0 && Turn(p, q, prev) >= 0;
        return Turn(p, next, q) >= 0 || Turn(p, q, prev) >= 0;
    }

    int32_t FindBridge(int32_t m, int32_t outerStart) const {
        const wxPoint& hole = P(m);
        // The nearest edge met by the ray from the hole corner to the right; leaving the
        // inside that way, it runs upward.
        double hitX = std::numeric_limits<double>::infinity();
        int32_t candidate = -1;
        int32_t i = outerStart;
        do {
            const int32_t j = nodes[size_t(i)].next;
            const wxPoint& a = P(i);
            const wxPoint& b = P(j);
            if (a.y <= hole.y && hole.y <= b.y && a.y < b.y) {
                const double x = a.x + double(hole.y - a.y) * double(b.x - a.x) / double(b.y - a.y);
                if (x >= hole.x && x < hitX) {
                    hitX = x;
                    candidate = a.y == hole.y ? i : (b.y == hole.y ? j : (a.x > b.x ? i : j));
                }
            }
            i = j;
        } while (i != outerStart);
        if (candidate < 0) throw TriangulationError("no bridge to a hole");
        const wxPoint c = P(candidate);
        int32_t best = -1;
        double bestTan = std::numeric_limits<double>::infinity();
        if (c.y != hole.y) {
            // Corners inside the triangle (hole, hit, candidate) may hide the candidate: the
            // one closest in angle to the ray is seen.
            const double side = c.y > hole.y ? 1.0 : -1.0;
            // p and the third corner on one side of each edge (or on it).
            const auto sameSide = [](double ax, double ay, double bx, double by, double px, double py,
                                     double qx, double qy) {
                const double sp = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
                const double sq = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax);
                return sp * sq >= 0;
            };
            i = outerStart;
            do {
                const wxPoint& p = P(i);
                const double dx = double(p.x) - hole.x, dy = double(p.y) - hole.y;
                const bool inside = p != c && dy * side >= 0 &&
                                    sameSide(hole.x, hole.y, c.x, c.y, p.x, p.y, hitX, hole.y) &&
                                    sameSide(hitX, hole.y, c.x, c.y, p.x, p.y, hole.x, hole.y);
                if (inside && (dx > 0 || dy == 0) && WedgeContains(i, hole)) {
                    const double tan = std::abs(dy) / dx;
                    if (tan < bestTan || (tan == bestTan && p.x < P(best).x)) {
                        bestTan = tan;
                        best = i;
                    }
                }
                i = nodes[size_t(i)].next;
            } while (i != outerStart);
        }
        if (best >= 0) return best;
        // Among copies of the candidate corner, the one whose wedge holds the hole.
        i = outerStart;
        do {
            if (P(i) == c && WedgeContains(i, hole)) return i;
            i = nodes[size_t(i)].next;
        } while (i != outerStart);
        return candidate;
    }

    // Joins two rings at corners a and b: a -> b ... b' -> a' -> (a's old next).
    void Split(int32_t a, int32_t b) {
        const int32_t a2 = int32_t(nodes.size());
        nodes.push_back({P(a), -1, -1});
        const int32_t b2 = int32_t(nodes.size());
        nodes.push_back({P(b), -1, -1});
        const int32_t an = nodes[size_t(a)].next, bp = nodes[size_t(b)].prev;
        nodes[size_t(a)].next = b;
        nodes[size_t(b)].prev = a;
        nodes[size_t(a2)].next = an;
        nodes[size_t(an)].prev = a2;
        nodes[size_t(b2)].next = a2;
        nodes[size_t(a2)].prev = b2;
        nodes[size_t(bp)].next = b2;
        nodes[size_t(b2)].prev = bp;
    }

    std::vector<Node> nodes;
};

} // namespace

std::vector<TriangleCorners> TriangulatePolygon(const std::vector<wxPoint>& outline,
                                                const std::vector<std::vector<wxPoint>>& holes) {
    std::vector<const std::vector<wxPoint>*> rings{&outline};
    size_t corners = outline.size();
    for (const std::vector<wxPoint>& hole : holes) {
        rings.push_back(&hole);
        corners += hole.size();
    }
    CheckRings(rings);
    EarClipper clipper(corners + 2 * holes.size());
    const int32_t outer = clipper.AddRing(outline, true);
    // Holes are bridged from right to left, so each bridge crosses no later hole.
    std::vector<std::pair<int32_t, int32_t>> order; // (rightmost x, start)
    for (const std::vector<wxPoint>& hole : holes) {
        int32_t right = hole.front().x;
        for (const wxPoint& p : hole)
            right = std::max(right, p.x);
        order.emplace_back(right, clipper.AddRing(hole, false));
    }
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (const auto& [right, start] : order)
        clipper.Bridge(start, outer);
    std::vector<TriangleCorners> triangles;
    triangles.reserve(corners + 2 * holes.size());
    clipper.Clip(triangles, outer);
    return triangles;
}
