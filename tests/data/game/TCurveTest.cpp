// TCurve: sampling open, closed and segmented curves at even speed, degenerate curves, the
// parameter table bound and the store that never rebuilds a curve.
#include "data/game/TCurve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"

namespace {

// Checks how a curve is sampled from a type and a point list: type 0 is open, 1 is closed and 2 is
// made of segments. Positions from 0 to 1 go through a parameter table made with the curve, so
// that equal steps cover about equal distances. CurvePoints turns a braced list into the vector
// the constructor takes. The last test uses GetCurve instead, whose store is shared beyond one
// test and is therefore cleared before and after.
std::vector<CurvePoint> CurvePoints(std::initializer_list<CurvePoint> list) {
    return list;
}

TEST(TCurveTest, OpenCurveRunsFromSecondToSecondToLastPoint) {
    const TCurve curve(0, CurvePoints({{0, 0}, {100, 0}, {200, 100}, {300, 100}, {400, 0}}));
    ASSERT_FALSE(curve.IsEmpty());
    EXPECT_EQ(curve.GetPoint(0.0f), wxPoint(100, 0));
    EXPECT_EQ(curve.GetPoint(1.0f), wxPoint(300, 100));
    const std::vector<float>& table = curve.GetParameterTable();
    EXPECT_EQ(table.front(), 0.0f);
    EXPECT_EQ(table.back(), 1.0f);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_GT(table[i], table[i - 1]);
    // Length is counted in table intervals of 10 units, so 21 entries would mean a length of 200.
    EXPECT_FLOAT_EQ(curve.GetLength(), 10.0f * float(table.size() - 1));
}

TEST(TCurveTest, EvenSpeedAlongStraightLine) {
    // Points on a line: the curve from 100 to 200 is 100 long, sampled in ~10-unit steps.
    const TCurve curve(0, CurvePoints({{0, 0}, {100, 0}, {200, 0}, {300, 0}}));
    EXPECT_NEAR(curve.GetLength(), 100.0f, 10.0f);
    EXPECT_NEAR(curve.GetPoint(0.5f).x, 150, 3);
    EXPECT_NEAR(curve.GetDirection(0.5f), 0.0f, 1e-4f);
}

TEST(TCurveTest, ClosedFourPointCurveReturnsToItsStart) {
    const TCurve curve(1, CurvePoints({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_EQ(curve.GetPoint(0.0f), wxPoint(0, 0));
    EXPECT_EQ(curve.GetPoint(1.0f), wxPoint(0, 0));
    // A quarter of the way round lies near the second corner.
    const wxPoint quarter = curve.GetPoint(0.25f);
    // The four sides are alike by symmetry, so a quarter of the length is one side. The tolerance
    // leaves room for sampling.
    EXPECT_NEAR(quarter.x, 100, 6);
    EXPECT_NEAR(quarter.y, 0, 6);
}

TEST(TCurveTest, SegmentedCurvePassesThroughItsAnchors) {
    const TCurve curve(2, CurvePoints({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {0, 0}, {200, 0}, {0, 0}}));
    EXPECT_EQ(curve.GetPoint(0.0f), wxPoint(0, 0));
    // The end is the last point but one, (200, 0), not the (0, 0) that closes the list.
    EXPECT_EQ(curve.GetPoint(1.0f), wxPoint(200, 0));
}

TEST(TCurveTest, DirectionOfSteepTangentIsAFullTurnAway) {
    const TCurve down(0, CurvePoints({{0, 0}, {0, 100}, {0, 200}, {0, 300}}));
    // A vertical tangent reads as 2 pi and not as a quarter turn, while the one pointing left
    // below gives pi.
    EXPECT_FLOAT_EQ(down.GetDirection(0.5f), 6.2831855f);
    const TCurve left(0, CurvePoints({{300, 0}, {200, 0}, {100, 0}, {0, 0}}));
    EXPECT_NEAR(left.GetDirection(0.5f), 3.1415927f, 1e-4f);
}

TEST(TCurveTest, TooFewPointsGiveAnEmptyCurve) {
    struct Case {
        int32_t type;
        size_t points;
    };
    for (const Case c : {Case{0, 0}, Case{0, 3}, Case{1, 0}, Case{2, 3}, Case{7, 1}}) {
        std::vector<CurvePoint> points(c.points, CurvePoint{5, 5});
        const TCurve curve(c.type, points);
        EXPECT_TRUE(curve.IsEmpty()) << c.type << "/" << c.points;
        // An empty curve answers with (0, 0), not with the (5, 5) of the points it was given.
        EXPECT_EQ(curve.GetPoint(0.5f), wxPoint(0, 0));
        EXPECT_EQ(curve.GetLength(), 0.0f);
    }
}

TEST(TCurveTest, CoincidentPointsAndHugeTangentsStayBounded) {
    const TCurve still(0, CurvePoints({{7, 7}, {7, 7}, {7, 7}, {7, 7}}));
    EXPECT_EQ(still.GetParameterTable().size(), 2u);
    EXPECT_EQ(still.GetPoint(0.3f), wxPoint(7, 7));
    // At 10 units per interval this line would need about 200 million entries, so the cap has to
    // take effect, and the table must still end at 1.
    const TCurve huge(0, CurvePoints({{0, 0}, {0, 0}, {2000000000, 0}, {2000000000, 0}}));
    EXPECT_LE(huge.GetParameterTable().size(), TCurve::kMaxTableEntries + 1);
    EXPECT_EQ(huge.GetParameterTable().back(), 1.0f);
}

TEST(TCurveTest, ParametersOutsideTheRangeStayInsideTheTable) {
    const TCurve curve(0, CurvePoints({{0, 0}, {100, 0}, {200, 0}, {300, 0}}));
    // The results are dropped, since the point is that the lookup stays within the table. NaN is
    // included because ordered comparisons with it are false, so a plain range test lets it
    // through.
    for (float u : {-5.0f, -0.5f, 1.5f, 1e30f, NAN})
        (void)curve.GetPoint(u);
    // Slightly below 0 the curve runs on backwards past its start at x = 100 instead of stopping
    // there.
    EXPECT_LT(curve.GetPoint(-0.05f).x, 100);
}

TEST(TCurveTest, StoreKeepsTheFirstBuildOfEachObject) {
    ClearCurves();
    TQuelvarineGame game;
    const TQelObjRef object = game.CreateObject(TableId::Curves, TQelObjRef(), -1, false);
    object.SetInt(XmlId::CurveType, 0, 0);
    object.SetPointList(XmlId::CurvePoints, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 0);
    const TCurve* first = GetCurve(object);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPoint(1.0f), wxPoint(20, 0));
    // A curve rebuilt from these points would end at x = 90. The same pointer and the old 20 show
    // that the stored one is returned.
    object.SetPointList(XmlId::CurvePoints, {{0, 0}, {50, 0}, {90, 0}, {99, 0}}, 0);
    EXPECT_EQ(GetCurve(object), first);
    EXPECT_EQ(GetCurve(object)->GetPoint(1.0f), wxPoint(20, 0));
    // An object that is no curve gives null rather than an empty curve.
    EXPECT_EQ(GetCurve(game.GetGameObject()), nullptr);
    ClearCurves();
}

} // namespace
