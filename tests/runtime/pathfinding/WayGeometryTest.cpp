/*
 * Checks the geometry under pathfinding: containment, crossing, line of sight, searches along
 * polygon corners, triangles and angles. The first test replays a fixture in which a polygon line
 * sets the state that the following point and segment lines are judged against. The others use
 * small tables with answers that can be worked out by hand, several of them sitting right on a
 * border or limit.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/pathfinding/WayGeometry.h"

namespace {

// Outer square first, then the hole, both turning the same way. The line-of-sight and border
// search tests share it, so moving a corner changes the expected results in both.
const TPolygonList kSquareWithHole = {{{0, 0}, {400, 0}, {400, 400}, {0, 400}},
                                      {{150, 150}, {250, 150}, {250, 250}, {150, 250}}};

} // namespace

// Points and segments on random polygons with holes, against shapely's answers.
TEST(WayGeometryTest, AgreesWithTheReferenceGeometry) {
    std::ifstream file(QEL_TEST_DATA "/runtime/pathfinding/shapely-oracle.txt");
    ASSERT_TRUE(file) << "fixture missing";
    TPolygonList polygons;
    int points = 0, segments = 0;
    for (std::string line; std::getline(file, line);) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "polygon") {
            size_t count = 0;
            in >> count;
            // Drops the previous polygons and makes room for count rings, each read from its own
            // line below.
            polygons.assign(count, {});
            for (TPointList& ring : polygons) {
                std::getline(file, line);
                std::istringstream ringIn(line);
                ringIn >> word;
                for (int32_t x, y; ringIn >> x >> y;) ring.push_back({x, y});
            }
        } else if (word == "point") {
            int32_t x, y, inside;
            in >> x >> y >> inside;
            EXPECT_EQ(PointInPolygons(x, y, polygons), inside != 0) << line;
            ++points;
        } else {
            // Any line that is neither polygon nor point is read as a segment with two separate
            // answers: whether it meets the polygons, and whether it is contained in them.
            int32_t x1, y1, x2, y2, meets, contained;
            in >> x1 >> y1 >> x2 >> y2 >> meets >> contained;
            EXPECT_EQ(SegmentCrossesPolygons({x1, y1}, {x2, y2}, polygons), meets != 0) << line;
            EXPECT_EQ(LineOfSight(x1, y1, x2, y2, polygons), contained != 0) << line;
            ++segments;
        }
    }
    // Guards against a fixture that opens but holds too little to compare.
    EXPECT_GT(points, 1000);
    EXPECT_GT(segments, 800);
}

TEST(WayGeometryTest, LineOfSightAlongTheBorder) {
    struct Case {
        double x1, y1, x2, y2;
        bool sight;
    };
    // Along a border, these cases give sight when a whole edge is covered. (100, 0)-(300, 0)
    // covers only part of the edge from 0 to 400 and fails, while (100, 150)-(300, 150) takes in
    // the hole's edge from 150 to 250 and passes.
    const Case cases[] = {
        {0, 0, 400, 0, true},       // exactly an edge
        {400, 0, 0, 0, true},       // the same edge the other way
        {100, 0, 300, 0, false},    // along part of an edge only
        {150, 150, 250, 150, true}, // a hole's edge
        {100, 150, 300, 150, true}, // over a whole edge of the hole and on
        {150, 150, 250, 250, false}, // through the hole from corner to corner
        {100, 100, 150, 150, true},  // up to a hole's corner
        {100, 100, 300, 100, true},
        {100, 200, 300, 200, false},
        {-50, 200, 100, 200, false}, // starts outside
        {50, 50, 50, 50, true},      // no length: inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineOfSight(c.x1, c.y1, c.x2, c.y2, kSquareWithHole), c.sight)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(WayGeometryTest, BorderSearchGoesRoundTheHole) {
    TPointList path;
    ASSERT_TRUE(SearchBorderPath(100, 200, 300, 200, kSquareWithHole, path));
    // Either way round is as long; the first cheaper pair in table order wins: over the top.
    EXPECT_EQ(path, (TPointList{{150, 150}, {250, 150}}));
    // At y = 120 the line clears the hole, which starts at 150, so the path is the target alone.
    // With a detour, as above, it holds the corners without start or target. The earlier corners
    // must also be gone from the reused path.
    ASSERT_TRUE(SearchBorderPath(100, 120, 300, 120, kSquareWithHole, path));
    EXPECT_EQ(path, (TPointList{{300, 120}}));
    // The start lies outside the square here, and in the next call the target lies inside the
    // hole.
    EXPECT_FALSE(SearchBorderPath(-10, 200, 300, 200, kSquareWithHole, path));
    EXPECT_FALSE(SearchBorderPath(100, 200, 200, 200, kSquareWithHole, path));
    // Corners walled off from each other: no chain.
    const TPolygonList apart = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{200, 0}, {300, 0}, {300, 100}, {200, 100}}};
    EXPECT_FALSE(SearchBorderPath(50, 50, 250, 50, apart, path));
}

TEST(WayGeometryTest, BorderSearchRefusesMoreCornersThanItsTable) {
    // A disc of 996 corners with a square hole between start and target: 1002 nodes.
    TPointList disc;
    for (int i = 0; i < 996; ++i) {
        const double angle = 2 * 3.141592653589793 * i / 996;
        // Neighbouring corners are about 31 units apart, so rounding keeps them distinct.
        disc.push_back({int32_t(std::lround(5000 * std::cos(angle))), int32_t(std::lround(5000 * std::sin(angle)))});
    }
    const TPolygonList polygons = {disc, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}};
    TPointList path;
    EXPECT_FALSE(SearchBorderPath(-1000, 0, 1000, 0, polygons, path));
    // The same corners, but the hole begins at x = -100 and the target is in plain sight, so the
    // corner count does not matter.
    EXPECT_TRUE(SearchBorderPath(-1000, 0, -500, 0, polygons, path));
}

TEST(WayGeometryTest, TrianglesWithTolerance) {
    TTriangle triangle{{0, 0}, {1000, 0}, {0, 1000}};
    struct Case {
        wxPoint point;
        bool exact, tolerant;
    };
    // The points at -199 and -201 bracket the tolerance: 0.2 of the 1000 long leg is 200. (500,
    // 500) lies exactly on the slanted side and counts as inside even without tolerance.
    const Case cases[] = {{{10, 10}, true, true},   {{0, 0}, true, true},       {{500, 500}, true, true},
                          {{-9, 10}, false, true},  {{-201, 10}, false, false}, {{600, 600}, false, true},
                          {{-199, 10}, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TriangleContainsPoint(triangle, c.point, 0.0), c.exact) << c.point.x << "," << c.point.y;
        EXPECT_EQ(TriangleContainsPoint(triangle, c.point, 0.2), c.tolerant) << c.point.x << "," << c.point.y;
    }
    EXPECT_DOUBLE_EQ(triangle.area, 500000.0);
    TTriangle flat{{0, 0}, {10, 0}, {20, 0}};
    // The point lies on the collapsed triangle, yet a triangle without area contains nothing, even
    // with tolerance.
    EXPECT_FALSE(TriangleContainsPoint(flat, {5, 0}, 0.2));
}

TEST(WayGeometryTest, ClosestPointOnTriangleByRegion) {
    const TTriangle triangle{{0, 0}, {100, 0}, {0, 100}};
    struct Case {
        wxPoint point;
        float x, y;
    };
    // Three points nearest a corner, three nearest a side, and one inside that comes back
    // unchanged. (60, 60) is 20 over the line x + y = 100, so it drops by 10 on each axis to (50,
    // 50).
    const Case cases[] = {{{-10, -10}, 0, 0}, {{150, -5}, 100, 0}, {{-3, 150}, 0, 100}, {{50, -9}, 50, 0},
                          {{-9, 40}, 0, 40},  {{60, 60}, 50, 50}, {{20, 20}, 20, 20}};
    for (const Case& c : cases) {
        const TFloatPoint p = ClosestPointOnTriangle(triangle, c.point);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.point.x << "," << c.point.y;
    }
}

TEST(WayGeometryTest, AngleDifferenceWrapsRound) {
    // Two angles in degrees and the expected difference, taken the shorter way round: 10 and 350
    // are 340 apart, so 360 - 340 = 20. Opposite directions give 180, and negative angles wrap as
    // well.
    const int32_t cases[][3] = {{0, 0, 0}, {10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {-90, 90, 180}, {-170, 170, 20}, {90, 45, 45}};
    for (const auto& c : cases) EXPECT_EQ(AngleDifference(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}
