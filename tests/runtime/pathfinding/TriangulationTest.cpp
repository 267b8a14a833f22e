/*
 * Checks a constrained triangulation against hand-made polygons, a fixture of expected results,
 * malformed input and random rings. Every test passes its rings through one helper, ring 0 being
 * the outer border and the rest holes. Accepted input then goes to a shared check in whole
 * numbers, so areas are compared without tolerance. Refusal arrives as a TriangulationError, which
 * the last two tests catch and the first two leave to fail the test.
 */
#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/pathfinding/TConstrainedTriangulation.h"

namespace {

using Ring = std::vector<wxPoint>;
using Key = std::array<std::pair<int32_t, int32_t>, 3>;

// Shoelace sum over the edges from corner j to corner i; j starts at the last corner to close the
// ring. The sign gives the turning direction, and skipping the division by two keeps the result
// whole: (0, 0), (10, 0), (0, 10) gives 100 for an area of 50. An empty ring gives 0.
int64_t TwiceArea(const Ring& ring) {
    int64_t sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += int64_t(ring[j].x) * ring[i].y - int64_t(ring[i].x) * ring[j].y;
    return sum;
}

// Sorting makes the key independent of the starting corner and the turning direction, so the same
// triangle from two sources compares equal.
Key KeyOf(const TriangleCorners& t) {
    Key key{{{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}}};
    std::sort(key.begin(), key.end());
    return key;
}

// Needs at least one ring, as rings[0] is read unconditionally. A TriangulationError passes
// through to the caller.
std::vector<TriangleCorners> Triangulate(const std::vector<Ring>& rings) {
    TConstrainedTriangulation triangulation(rings[0]);
    for (size_t i = 1; i < rings.size(); ++i) triangulation.AddHole(rings[i]);
    triangulation.Triangulate();
    return triangulation.GetTriangles();
}

// The walkable area is covered exactly once: areas add up, corners turn positively, and
// every polygon edge is a triangle edge.
void ExpectCovers(const std::vector<Ring>& rings, const std::vector<TriangleCorners>& triangles) {
    // Absolute values let each ring turn either way. The square with two holes below gives 80000 -
    // 3200 - 1800 = 75000.
    int64_t expected = std::abs(TwiceArea(rings[0]));
    for (size_t i = 1; i < rings.size(); ++i) expected -= std::abs(TwiceArea(rings[i]));
    int64_t sum = 0;
    std::set<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>> edges;
    for (const TriangleCorners& t : triangles) {
        const int64_t twice = TwiceArea({t[0], t[1], t[2]});
        // A flipped triangle would subtract from the sum and a flat one add nothing, so the total
        // alone could hide them.
        EXPECT_GT(twice, 0);
        sum += twice;
        for (int i = 0; i < 3; ++i) {
            std::pair<int32_t, int32_t> a{t[i].x, t[i].y}, b{t[(i + 1) % 3].x, t[(i + 1) % 3].y};
            // Neighbouring triangles run along a shared edge in opposite directions. Putting the
            // smaller endpoint first makes both one entry and frees the lookup below from
            // direction.
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }
    EXPECT_EQ(sum, expected);
    for (const Ring& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            // The edge must appear whole between its own corners: the U shape needs (0, 0)-(50, 0)
            // and (50, 0)-(100, 0), and a single (0, 0)-(100, 0) would fail.
            std::pair<int32_t, int32_t> a{ring[j].x, ring[j].y}, b{ring[i].x, ring[i].y};
            EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << "missing polygon edge";
        }
}

} // namespace

TEST(TriangulationTest, CoversPolygonsWithHoles) {
    const std::vector<std::vector<Ring>> cases = {
        {{{0, 0}, {10, 0}, {0, 10}}},
        // A U shape whose notch lies inside the hull, with collinear corners on its bottom.
        {{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}}},
        // A square with two holes, one of them turning the other way.
        {{{0, 0}, {200, 0}, {200, 200}, {0, 200}}, {{20, 20}, {60, 20}, {60, 60}, {20, 60}}, {{150, 150}, {120, 180}, {180, 180}}},
        // A comb: many reflex corners.
        {{{0, 0}, {90, 0}, {90, 50}, {80, 50}, {80, 10}, {70, 10}, {70, 50}, {60, 50}, {60, 10}, {50, 10}, {50, 50}, {0, 50}}},
    };
    for (const auto& rings : cases) ExpectCovers(rings, Triangulate(rings));
}

TEST(TriangulationTest, MatchesTheReferenceTriangulation) {
    std::ifstream file(QEL_TEST_DATA "/runtime/pathfinding/cdt-oracle.txt");
    ASSERT_TRUE(file) << "fixture missing";
    std::string line;
    int cases = 0;
    // Each case is a "case" line with the ring count, one labelled line of x y pairs per ring, a
    // labelled triangle count, then one line of six numbers per triangle.
    while (std::getline(file, line)) {
        std::istringstream head(line);
        std::string word;
        size_t ringCount = 0;
        head >> word >> ringCount;
        ASSERT_EQ(word, "case");
        std::vector<Ring> rings(ringCount);
        for (Ring& ring : rings) {
            std::getline(file, line);
            std::istringstream in(line);
            in >> word;
            for (int32_t x, y; in >> x >> y;) ring.push_back({x, y});
        }
        std::getline(file, line);
        size_t triangleCount = 0;
        std::istringstream(line) >> word >> triangleCount;
        std::set<Key> expected;
        for (size_t i = 0; i < triangleCount; ++i) {
            std::getline(file, line);
            std::istringstream in(line);
            TriangleCorners t;
            for (wxPoint& p : t) in >> p.x >> p.y;
            expected.insert(KeyOf(t));
        }
        const std::vector<TriangleCorners> triangles = Triangulate(rings);
        std::set<Key> actual;
        // The set swallows duplicates, so a triangle returned twice gets past this comparison; the
        // area sum in ExpectCovers catches it.
        for (const TriangleCorners& t : triangles) actual.insert(KeyOf(t));
        EXPECT_EQ(actual, expected) << "case " << cases;
        ExpectCovers(rings, triangles);
        ++cases;
    }
    // Keeps an empty or shortened fixture from passing with few or no comparisons.
    EXPECT_EQ(cases, 40);
}

TEST(TriangulationTest, RefusesPolygonsThatAreNotSimple) {
    struct Case {
        std::vector<Ring> rings;
        // Needs to occur somewhere in the message, so a single word is enough where the exact
        // edges don't matter.
        const char* reason;
    };
    const Case cases[] = {
        {{{{0, 0}, {10, 0}}}, "polygon 0 has fewer than 3 points"},
        {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, "edges (0, 0)-(10, 10) and (10, 0)-(0, 10) intersect"},
        {{{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {0, 10}}}, "point (0, 0) appears twice"},
        {{{{0, 0}, {20, 0}, {10, 0}, {10, 10}}}, "overlap"},
        {{{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{10, 0}, {15, 5}, {5, 5}}}, "intersect"},
        {{{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{30, 30}, {40, 30}, {40, 40}}}, "hole 1 lies outside the polygon"},
        {{{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{5, 5}, {25, 5}, {5, 15}}}, "intersect"},
        {{{{0, 0}, {1 << 30, 0}, {0, 10}}}, "point (1073741824, 0) is out of range"},
        {{{{0, 0}, {5, 0}, {10, 0}}}, "overlap"},
    };
    for (const Case& c : cases) {
        try {
            Triangulate(c.rings);
            // Reached when nothing was thrown; it records the failure and the loop goes on to the
            // next case.
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const TriangulationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

// Random rings on a coarse grid (many collinear and cocircular corners), holes anywhere: the
// triangulation either refuses the input or covers the area exactly.
TEST(TriangulationTest, FuzzRefusesOrCovers) {
    // The fixed seed repeats the same rounds on each run with a given standard library. Adding or
    // reordering draws changes all later polygons.
    std::mt19937 random(24);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int covered = 0, refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<Ring> rings;
        const int ringCount = uniform(1, 3);
        for (int r = 0; r < ringCount; ++r) {
            const int corners = uniform(3, r == 0 ? 24 : 6);
            // Hole centres are multiples of 5 from -30 to 30, while the outer radius may be as
            // small as 20, so holes can cross the border, each other or lie outside.
            const int cx = r == 0 ? 0 : uniform(-6, 6) * 5, cy = r == 0 ? 0 : uniform(-6, 6) * 5;
            const int rmax = r == 0 ? 60 : 12;
            Ring ring;
            for (int i = 0; i < corners; ++i) {
                // The jitter stays below one step, so the corners go round the centre in order
                // until snapping merges or shifts some.
                const double angle = 2 * 3.141592653589793 * (i + uniform(0, 9) / 10.0) / corners;
                // The division by 5 below truncates toward zero: 37 becomes 35 and -37 becomes
                // -35. A hole radius of 4 always lands on the centre, so two of them make a
                // repeated point.
                const int radius = uniform(rmax / 3, rmax);
                // Snapped to a grid of 5: corners line up and share circles.
                ring.push_back({cx + int(radius * std::cos(angle)) / 5 * 5, cy + int(radius * std::sin(angle)) / 5 * 5});
            }
            rings.push_back(ring);
        }
        try {
            const std::vector<TriangleCorners> triangles = Triangulate(rings);
            ExpectCovers(rings, triangles);
            ++covered;
        } catch (const TriangulationError& error) {
            // Only the input checks refuse; the mesh steps never give up on valid input.
            const std::string text = error.what();
            // Too few points and out of range are left out: rings have at least 3 corners and
            // small coordinates, so either message here is a failure.
            EXPECT_TRUE(text.find("intersect") != std::string::npos || text.find("overlap") != std::string::npos ||
                        text.find("twice") != std::string::npos || text.find("outside") != std::string::npos)
                << text;
            ++refused;
        }
    }
    // Both outcomes must turn up often, or the fuzzing would exercise just one side.
    EXPECT_GT(covered, 50);
    EXPECT_GT(refused, 50);
}
