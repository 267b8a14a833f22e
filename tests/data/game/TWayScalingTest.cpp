// TWayScaling: linear scaling along an axis, triangulated scaling over the plane, and the
// hull, triangulation and degenerate inputs under it.
#include "data/game/TWayScaling.h"

#include <cmath>

#include <gtest/gtest.h>

#include "data/game/ConvexHull.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/Triangulation.h"
#include "data/model/TQelObjRef.h"

namespace {

// Places size points in a game, builds a scaling from them and compares the scale at chosen
// positions with values worked out by hand. The points collect in a fixture member that Build
// hands over as a whole, so a test with several layouts clears it in between. The remaining tests
// call the hull, the triangulation, the point comparison and the scale table directly, without a
// game. Degenerate layouts appear at both levels: the geometry functions report them, and the
// scaling must still return a number.
class TWayScalingTest : public ::testing::Test {
protected:
    TQelObjRef AddPoint(int32_t x, int32_t y, int32_t size) {
        TQelObjRef point = game.CreateObject(TableId::Points, TQelObjRef(), -1, false);
        point.SetPoint(XmlId::PointPosition, wxPoint(x, y), 0);
        point.SetInt(XmlId::PointSize, size, 0);
        points.push_back(point);
        return point;
    }
    // Mode 0 interpolates along y, mode 2 uses triangles, and a mode above 2 works along x.
    TWayScaling Build(int32_t mode) {
        TWayScaling scaling;
        scaling.SetMode(mode);
        scaling.Build(points);
        return scaling;
    }

    TQuelvarineGame game;
    std::vector<TQelObjRef> points;
};

TEST_F(TWayScalingTest, NoScalingPointsGiveFullSize) {
    // A size of -1 marks a point that carries no scale, so although a point exists there is
    // nothing to interpolate in any mode.
    AddPoint(10, 10, -1);
    for (int32_t mode : {0, 1, 2})
        EXPECT_FLOAT_EQ(Build(mode).GetScaleAt(wxPoint(3, 4)), 100.0f);
}

TEST_F(TWayScalingTest, VerticalInterpolationAndExtension) {
    AddPoint(0, 300, 100);
    AddPoint(0, 100, 50);
    AddPoint(999, 999, -1); // takes no part
    const TWayScaling scaling = Build(0);
    struct Case {
        int32_t y;
        float scale;
    };
    // Between the two points the scale grows by 50 over 200 units, or 0.25 per unit: y 200 gives
    // 75. The same slope continues outside, giving 125 at y 400 and 25 at y 0. The odd x shows
    // that it plays no part.
    for (const Case c : {Case{200, 75}, Case{400, 125}, Case{0, 25}, Case{100, 50}, Case{300, 100}})
        EXPECT_FLOAT_EQ(scaling.GetScaleAt(wxPoint(12345, c.y)), c.scale) << c.y;
}

TEST_F(TWayScalingTest, HorizontalModeAndEqualPositions) {
    AddPoint(100, 0, 40);
    AddPoint(100, 50, 60);
    const TWayScaling scaling = Build(5); // beyond 2 behaves like horizontal
    // Both points have x 100, so there is no distance to divide by. Past that x the second size
    // holds, and exactly on it the first.
    EXPECT_FLOAT_EQ(scaling.GetScaleAt(wxPoint(101, 0)), 60.0f);
    EXPECT_FLOAT_EQ(scaling.GetScaleAt(wxPoint(100, 0)), 40.0f);
    TWayScaling negative;
    negative.SetMode(-3);
    // Negative modes are raised to 0, unlike large ones, which are accepted.
    EXPECT_EQ(negative.GetMode(), 0);
}

TEST_F(TWayScalingTest, TriangleInsideIsWeightedOutsideFollowsNearestEdge) {
    AddPoint(0, 0, 100);
    AddPoint(100, 0, 50);
    AddPoint(0, 100, 0);
    const TWayScaling scaling = Build(2);
    ASSERT_EQ(scaling.GetTriangles().size(), 1u);
    // The weights of the corners at (25,25) are 0.5, 0.25 and 0.25, which gives 50 + 12.5 + 0 =
    // 62.5.
    EXPECT_NEAR(scaling.GetScaleAt(wxPoint(25, 25)), 100 * 0.5f + 50 * 0.25f + 0 * 0.25f, 1e-3f);
    EXPECT_NEAR(scaling.GetScaleAt(wxPoint(0, 0)), 100.0f, 1e-3f);
    // Below the edge from (0,0) to (100,0): projected to (50,0), halfway between 100 and 50.
    EXPECT_NEAR(scaling.GetScaleAt(wxPoint(50, -40)), 75.0f, 1e-3f);
    // Beyond the corner (100,0): clamped to that corner.
    EXPECT_NEAR(scaling.GetScaleAt(wxPoint(200, -10)), 50.0f, 1e-3f);
}

TEST_F(TWayScalingTest, InnerPointsSplitTheHull) {
    AddPoint(0, 0, 100);
    AddPoint(100, 0, 100);
    AddPoint(100, 100, 100);
    AddPoint(0, 100, 100);
    AddPoint(50, 50, 20); // inner
    AddPoint(50, 0, 100); // on the hull's edge, not a corner
    const TWayScaling scaling = Build(2);
    float total = 0;
    for (const TScaleTriangle& t : scaling.GetTriangles()) {
        // No triangle may be flat, as a zero area could not serve as a divisor for the weights.
        EXPECT_GT(t.area, 0.0f);
        total += t.area;
    }
    // The areas add up to the square of 100 by 100, so the triangles leave no gap and do not
    // overlap.
    EXPECT_FLOAT_EQ(total, 10000.0f);
    // The inner point alone would make four triangles; the point on the lower edge splits one of
    // them, which makes five.
    EXPECT_EQ(scaling.GetTriangles().size(), 5u);
    EXPECT_NEAR(scaling.GetScaleAt(wxPoint(50, 50)), 20.0f, 1e-3f);
    // At (50,60) the position is a fifth of the way from the centre to the upper edge, so about 20
    // + 0.2 * 80 = 36 is expected.
    EXPECT_GT(scaling.GetScaleAt(wxPoint(50, 60)), 20.0f);
}

TEST_F(TWayScalingTest, DegenerateTrianglesFallBackToTheList) {
    // Two points on a diagonal: the added third point lies on their line.
    AddPoint(10, 10, 50);
    AddPoint(20, 20, 100);
    TWayScaling scaling = Build(2);
    EXPECT_TRUE(scaling.GetTriangles().empty());
    // Without triangles the sizes are interpolated along x: 15 lies halfway between 10 and 20, so
    // the scale is halfway between 50 and 100.
    EXPECT_FLOAT_EQ(scaling.GetScaleAt(wxPoint(15, 0)), 75.0f);
    // Two points elsewhere make one triangle with a third corner next to the first.
    points.clear();
    AddPoint(10, 10, 50);
    AddPoint(30, 10, 100);
    scaling = Build(2);
    ASSERT_EQ(scaling.GetTriangles().size(), 1u);
    EXPECT_FALSE(std::isnan(scaling.GetScaleAt(wxPoint(20, 10))));
    // Collinear and repeated inner points give no triangles, and no NaN.
    points.clear();
    for (int i = 0; i < 4; ++i)
        AddPoint(i * 10, i * 5, 10 * i);
    EXPECT_TRUE(Build(2).GetTriangles().empty());
    points.clear();
    AddPoint(0, 0, 10);
    AddPoint(100, 0, 10);
    AddPoint(0, 100, 10);
    AddPoint(20, 20, 30);
    AddPoint(20, 20, 40);
    scaling = Build(2);
    // The triangulation throws on repeated inner points, as tested further down. Building the
    // scaling must not pass that on but end up without triangles.
    EXPECT_TRUE(scaling.GetTriangles().empty());
    EXPECT_FALSE(std::isnan(scaling.GetScaleAt(wxPoint(20, 20))));
}

TEST(ConvexHullTest, DropsInnerAndCollinearPoints) {
    const std::vector<wxPoint> hull =
        ComputeConvexHull({{5, 5}, {0, 0}, {10, 0}, {5, 0}, {10, 10}, {0, 10}, {0, 5}, {10, 0}});
    // The corners run from (0,0) by way of (10,0). The repeated (10,0) appears once, and (5,0) and
    // (0,5) are dropped because they lie on edges.
    EXPECT_EQ(hull, (std::vector<wxPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // Points that span no area give the single point (-1,0) and not an empty list, so a caller has
    // to check for that before using the result.
    EXPECT_EQ(ComputeConvexHull({{0, 0}, {1, 1}}), (std::vector<wxPoint>{{-1, 0}}));
    EXPECT_EQ(ComputeConvexHull({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), (std::vector<wxPoint>{{-1, 0}}));
    EXPECT_EQ(GetOrientation({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(GetOrientation({0, 0}, {1, 0}, {2, 0}), 0);
    EXPECT_EQ(GetSquaredDistance({1, 1}, {4, 5}), 25);
}

TEST(TriangulationTest, DelaunayAndErrors) {
    // A square split by the Delaunay diagonal; a point near one corner sees its nearest corners.
    const std::vector<TriangleCorners> square = TriangulateConvex({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
    // Only the number is checked: the corners of a square lie on one circle, so either diagonal is
    // a valid Delaunay split.
    EXPECT_EQ(square.size(), 2u);
    const std::vector<TriangleCorners> thin = TriangulateConvex({{0, 0}, {100, -1}, {200, 0}, {100, 1}}, {});
    ASSERT_EQ(thin.size(), 2u);
    for (const TriangleCorners& t : thin) // the short diagonal (100,-1)-(100,1) is Delaunay
        EXPECT_TRUE(std::find(t.begin(), t.end(), wxPoint(100, -1)) != t.end() &&
                    std::find(t.begin(), t.end(), wxPoint(100, 1)) != t.end());
    // Refused inputs, in order: too few corners, corners on one line, an inner point on a corner,
    // repeated inner points, an inner point outside the hull, and coordinates that are too large.
    EXPECT_THROW(TriangulateConvex({{0, 0}, {1, 1}}, {}), TriangulationError);
    EXPECT_THROW(TriangulateConvex({{0, 0}, {1, 1}, {2, 2}}, {}), TriangulationError);
    EXPECT_THROW(TriangulateConvex({{0, 0}, {10, 0}, {0, 10}}, {{0, 0}}), TriangulationError);
    EXPECT_THROW(TriangulateConvex({{0, 0}, {10, 0}, {0, 10}}, {{2, 2}, {2, 2}}), TriangulationError);
    EXPECT_THROW(TriangulateConvex({{0, 0}, {10, 0}, {0, 10}}, {{20, 20}}), TriangulationError);
    // 2000000000 still fits a 32-bit coordinate, so the triangulation needs a tighter limit of its
    // own than the type gives.
    EXPECT_THROW(TriangulateConvex({{0, 0}, {2000000000, 0}, {0, 10}}, {}), TriangulationError);
}

} // namespace

TEST(PolarAngleLessTest, OrdersByDecreasingAngleThenDistance) {
    const HullPoint origin{0, 0};
    const PolarAngleLess less(origin);
    // Expected is whether a sorts before b around the origin: 90 degrees comes before 0, and on
    // the same ray the nearer point comes first. Equal points must give false, as sorting needs a
    // strict order, and the origin itself precedes the rest.
    struct Case {
        HullPoint a, b;
        bool expected;
    } cases[] = {
        {{0, 1}, {1, 0}, true},
        {{1, 0}, {0, 1}, false},
        {{-1, 1}, {0, 1}, true},
        {{1, 1}, {2, 2}, true},
        {{2, 2}, {1, 1}, false},
        {{3, 4}, {3, 4}, false},
        {{0, 0}, {5, -2}, true},
        {{5, -2}, {0, 0}, false},
        // Opposite directions compare as collinear: equal distance, neither first.
        {{1, 0}, {-1, 0}, false},
        {{-1, 0}, {1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(less(c.a, c.b), c.expected) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
}

TEST(WayScaleTableTest, StartsEmptyAndClearsOnlyItsSizePoints) {
    TWayScaleTable table(0);
    EXPECT_EQ(table.interpolation, 0);
    EXPECT_TRUE(table.triangles.empty());
    EXPECT_TRUE(table.sizePoints.empty());
    table.ClearSizePoints();
    EXPECT_TRUE(table.sizePoints.empty());
    table.interpolation = 2;
    // Three corners as coordinate pairs, their three sizes and the area: the legs are 10 long, so
    // 10 * 10 / 2 = 50.
    table.triangles.push_back({0, 0, 10, 0, 0, 10, 50, 60, 70, 50.0f});
    table.sizePoints = {{1, 50}, {9, 60}};
    const size_t capacity = table.sizePoints.capacity();
    table.ClearSizePoints();
    EXPECT_TRUE(table.sizePoints.empty());
    // Clearing keeps the allocated memory, so the list can be filled again to the same size
    // without a new allocation. Triangles and interpolation must stay as they were.
    EXPECT_EQ(table.sizePoints.capacity(), capacity);
    EXPECT_EQ(table.triangles.size(), 1u);
    EXPECT_EQ(table.interpolation, 2);
}
