// Polygon geometry: splitting and joining point lists, directions, containment with holes
// checked against shapely's answers for random polygons, segments, triangles and handles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lua/PolygonGeometry.h"

namespace {

const wxPoint kSeparator(kDividingCoordinate, kDividingCoordinate);

TEST(PolygonGeometryTest, SplitAndJoin) {
    TPolygonList polygons;
    // The tail {5, 5} has one point, which makes the answer false, yet it still lands in the list
    // as polygon 1.
    EXPECT_FALSE(SplitPolygons({{0, 0}, {10, 0}, {10, 10}, kSeparator, {5, 5}}, polygons));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1].size(), 1u);
    // Separators alone yield no polygons and count as success. The list still holds two polygons
    // from the call above, so this also shows that the output is emptied first.
    EXPECT_TRUE(SplitPolygons({kSeparator, kSeparator}, polygons));
    EXPECT_TRUE(polygons.empty());
    // A leading separator and a doubled one add no empty polygons, so only the two triangles come
    // out.
    EXPECT_TRUE(SplitPolygons({kSeparator, {0, 0}, {1, 0}, {1, 1}, kSeparator, kSeparator, {5, 5}, {6, 5}, {6, 6}},
                              polygons));
    EXPECT_EQ(polygons.size(), 2u);
    TPointList flat;
    // The empty polygon in the middle gets no separator of its own: 3 points, 1 separator and 3
    // points make 7, where a separator for it would make 8.
    JoinPolygons({{{0, 0}, {1, 0}, {1, 1}}, {}, {{5, 5}, {6, 5}, {6, 6}}}, flat);
    EXPECT_EQ(std::count(flat.begin(), flat.end(), kSeparator), 1);
    EXPECT_EQ(flat.size(), 7u);
    // The flat index counts the separator too: 3 points of polygon 0 plus 1 separator put the
    // first point of polygon 1 at index 4.
    EXPECT_EQ(GetFlatPointIndex({{{0, 0}, {1, 0}, {1, 1}}, {{5, 5}, {6, 5}, {6, 6}}}, 1, 0), 4);
}

TEST(PolygonGeometryTest, DirectionFromVector) {
    // Degrees run counter-clockwise from the right with y growing downwards, so (0, -5) is 90.
    // Fractions are cut, not rounded: the diagonals fit an acute angle cut to 44 and then
    // mirrored, as 180 - 44 = 136, 180 + 44 = 224 and 360 - 44 = 316. A zero vector answers 270,
    // and a tiny dy beside the axis must give 0 or 180, never 360.
    const struct {
        float dx, dy;
        int32_t degrees;
    } cases[] = {{1, -1, 44}, {-1, -1, 136}, {-1, 1, 224}, {1, 1, 316}, {3, -4, 53}, {1, 0, 0},
                 {0, 0, 270}, {0, -5, 90}, {0, 5, 270}, {-1, 0, 180}, {-2, -0.0001f, 180}, {2, 0.0001f, 0}};
    for (const auto& c : cases) EXPECT_EQ(DirectionFromVector(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
}

TEST(PolygonGeometryTest, BoundariesAndHoles) {
    const TPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(IsPointInPolygon({50, 50}, square));
    // Left and right edges are both tested because a crossing count with one-sided comparisons
    // would easily take one of them as inside.
    EXPECT_FALSE(IsPointInPolygon({0, 50}, square));
    EXPECT_FALSE(IsPointInPolygon({100, 50}, square));
    // Fewer than three points enclose nothing, even though (50, 50) is also far from this segment.
    EXPECT_FALSE(IsPointInPolygon({50, 50}, {{0, 0}, {10, 0}}));
    const TPointList hole{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    // Containment flips with each polygon around the point: two make it a hole, and the third one
    // below turns it back into an inside.
    EXPECT_FALSE(IsPointInPolygons({50, 50}, {square, hole}));
    EXPECT_TRUE(IsPointInPolygons({20, 50}, {square, hole}));
    EXPECT_TRUE(IsPointInPolygons({50, 50}, {square, hole, {{45, 45}, {55, 45}, {55, 55}, {45, 55}}}));
    // A vertex that only touches the scan line is entry and exit.
    EXPECT_TRUE(IsPointInPolygon({10, 50}, {{0, 0}, {50, 50}, {100, 0}, {100, 100}, {0, 100}}));
    // Here the tip (50, 50) is all the scan line y = 50 meets, as the other points end at y = 40.
    // Counting the tip once would wrongly put (60, 50) inside.
    EXPECT_FALSE(IsPointInPolygon({60, 50}, {{0, 0}, {50, 50}, {100, 0}, {100, 40}, {0, 40}}));
}

TEST(PolygonGeometryTest, ContainmentAgreesWithShapely) {
    std::ifstream file(QEL_TEST_DATA "/lua/polygon_cases.txt");
    ASSERT_TRUE(file.is_open());
    TPolygonList polygons;
    int probes = 0;
    std::string line;
    while (std::getline(file, line)) {
        // Each line starts with a tag: P adds one polygon to the current set, Q gives a probe and
        // its expected answer against that set, and E empties the set for the next case.
        std::istringstream in(line);
        char tag = 0;
        in >> tag;
        if (tag == 'P') {
            TPointList polygon;
            int32_t x, y;
            while (in >> x >> y) polygon.emplace_back(x, y);
            polygons.push_back(polygon);
        } else if (tag == 'Q') {
            int32_t x, y, inside;
            in >> x >> y >> inside;
            EXPECT_EQ(IsPointInPolygons({x, y}, polygons), inside == 1) << "probe " << x << "," << y;
            ++probes;
        } else if (tag == 'E') {
            polygons.clear();
        }
    }
    // A floor on the probes keeps a truncated or misread data file from passing with nothing
    // compared.
    EXPECT_GE(probes, 500);
}

TEST(PolygonGeometryTest, SegmentsAndTriangles) {
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {10, 0}, {5, 0}, {5, 5}));   // touching counts
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {10, 0}, {5, 0}, {15, 0})); // collinear overlap does not
    const TPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // The segment enters at x = 0 and leaves at x = 100, hence two crossings.
    EXPECT_EQ(CountSegmentCrossings({-10, 50}, {110, 50}, square), 2);
    EXPECT_EQ(CountSegmentCrossings({-10, 50}, {110, 50}, {{0, 0}, {1, 1}}), 0);
    EXPECT_TRUE(SegmentCrossesPolygons({50, 50}, {150, 50}, {{}, square}));
    // A segment wholly inside meets no edge, so crossing is not the same as overlapping.
    EXPECT_FALSE(SegmentCrossesPolygon({10, 10}, {20, 20}, square));
    TTriangle triangle{{0, 0}, {10, 0}, {0, 10}};
    // (5, 5) lies on the slanted side x + y = 10, which counts as inside here, unlike the polygon
    // test; (6, 5) sums to 11 and is out.
    EXPECT_TRUE(IsPointInTriangle(triangle, {5, 5}));
    EXPECT_FALSE(IsPointInTriangle(triangle, {6, 5}));
    EXPECT_TRUE(triangle.hasArea);
    // The answer is the sign of the cross product: 10 * 5 - 0 * 5 = 50 gives 1, the mirrored point
    // gives -50 and so -1, and collinear points give 0.
    EXPECT_EQ(Orientation({0, 0}, {10, 0}, {5, 5}), 1);
    EXPECT_EQ(Orientation({0, 0}, {10, 0}, {5, -5}), -1);
    EXPECT_EQ(Orientation({0, 0}, {10, 0}, {20, 0}), 0);
    const wxPoint projected = ProjectPointOnLine({0, 0}, {10, 0}, {4, 7});
    EXPECT_EQ(projected.x, 4);
    EXPECT_EQ(projected.y, 0);
    // The corners come in mixed order and the point sits on the box's corner, off the segment
    // itself: only the box is tested, borders included.
    EXPECT_TRUE(IsPointInSegmentBox({0, 10}, {10, 0}, {10, 10}));
}

TEST(PolygonGeometryTest, HandlesEdgesAndRectangles) {
    const TPointList points{{0, 0}, {100, 100}};
    // With 8 and 4 a handle reaches 4 to either side, 96 to 104 with both ends included, so 105
    // below misses.
    for (int32_t d : {-4, 0, 4}) EXPECT_EQ(FindPointHandle({100 + d, 100 - d}, points, 8, 4), 1);
    EXPECT_EQ(FindPointHandle({105, 100}, points, 8, 4), -1);
    int32_t polygonIndex = -1, pointIndex = -1;
    EXPECT_TRUE(FindPolygonPointHandle({99, 99}, {{{50, 50}}, points}, polygonIndex, pointIndex, 8, 4));
    EXPECT_EQ(polygonIndex, 1);
    EXPECT_EQ(pointIndex, 1);
    // An index out of range, for the point or for the polygon, answers with -1 coordinates instead
    // of reading past the list.
    EXPECT_EQ(GetPolygonPoint({points}, 0, -1).x, -1);
    EXPECT_EQ(GetPolygonPoint({points}, 1, 0).y, -1);
    const TPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    int32_t insert = -1;
    wxPoint onEdge;
    EXPECT_TRUE(FindEdgeNearPoint({50, 1}, square, insert, onEdge));
    // The insert index is where a new point would go: the edge from point 0 to point 1 gives 1,
    // and the right edge below gives 2.
    EXPECT_EQ(insert, 1);
    EXPECT_EQ(onEdge.y, 0);
    EXPECT_TRUE(FindPolygonEdgeNearPoint({99, 50}, {{{500, 500}, {600, 500}, {600, 600}}, square}, polygonIndex, insert,
                                         onEdge));
    EXPECT_EQ(polygonIndex, 1);
    EXPECT_EQ(insert, 2);
    EXPECT_FALSE(FindEdgeNearPoint({50, 50}, square, insert, onEdge));
    // The second rectangle starts at 5 with size 5, so (10, 10) is a hit only because the far
    // border counts.
    EXPECT_EQ(FindRectIndex({10, 10}, {TRect(0, 0, 5, 5), TRect(5, 5, 5, 5)}), 1);
    // Sizes count both end pixels: y from -3 to 2 is 2 + 3 + 1 = 6, and a lone point has width 1.
    // No points at all give width 0.
    EXPECT_EQ(GetBoundingRect({{1, 2}, {5, -3}}).height, 6);
    EXPECT_EQ(GetPolygonsBoundingRect({{}, {{1, 1}}}).width, 1);
    EXPECT_EQ(GetBoundingRect({}).width, 0);
}

} // namespace

TEST(PolygonGeometryTest, PointsOnTheBoundaryAreOutside) {
    // The outline crosses itself: its edge along y = 100 meets the edge from (75, 125) to (-50,
    // 25) at x = 43.75. The probes are two vertices, a point on the level edge, and (110, 70) on
    // the sloped one, where 25 + 60 * 0.75 = 70.
    const TPointList polygon = {{50, 25}, {150, 100}, {25, 100}, {75, 125}, {-50, 25}};
    for (const wxPoint& point : {wxPoint(25, 100), wxPoint(50, 25), wxPoint(100, 100), wxPoint(110, 70)})
        EXPECT_FALSE(IsPointInPolygon(point, polygon)) << point.x << "," << point.y;
    EXPECT_TRUE(IsPointInPolygon({40, 60}, polygon));
}
