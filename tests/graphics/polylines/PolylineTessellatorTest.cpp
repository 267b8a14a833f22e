// The tessellator: thickness table, run cutting, segments, joints and caps.
#include "graphics/polylines/PolylineTessellator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "graphics/polylines/PolylineJoints.h"
#include "graphics/polylines/TessGeometry.h"
#include "graphics/polylines/TessVertexList.h"

namespace {

const TessColor kGrey{0.7f, 0.7f, 0.7f, 1};
// Radians in one degree, for the angles given to std::cos and std::sin.
constexpr double kDegree = std::numbers::pi / 180;

// The triangles a polyline collects into a vertex list.
TessVertexList Collect(std::vector<TessPoint> points, double weight, uint8_t capCode,
                       uint8_t jointStyle = JOINT_BEVEL) {
    TessVertexList list;
    StrokeOutput output;
    // Triangles go to the list instead of being drawn, so these tests need no render host. The
    // style refers to output and output to list, so both must live until TessPolyline returns.
    output.collectOnly = true;
    output.vertexList = &list;
    StrokeStyle style;
    style.output = &output;
    style.capCode = capCode;
    style.jointStyle = jointStyle;
    TessPolyline(points.data(), kGrey, weight, int32_t(points.size()), &style);
    return list;
}

// P1 is the corner and P0 and P2 are its neighbours. Tests of a single segment pass an empty P2,
// since only P0 to P1 is drawn.
JointWorkRecord Work(TessPoint p0, TessPoint p1, TessPoint p2, double w0, double w1, double w2) {
    JointWorkRecord work;
    work.P0 = p0, work.P1 = p1, work.P2 = p2;
    work.C0 = work.C1 = work.C2 = kGrey;
    work.W0 = w0, work.W1 = w1, work.W2 = w2;
    return work;
}

// t is half the width of the solid core and R the width of the fading band outside it, so a stroke
// reaches t + R from its centre line.
TEST(PolylineTessellatorTest, ThicknessTable) {
    struct Case {
        double weight, t, R;
    } cases[] = {{0.5, 0.05, 0.768}, {1.5, 0.215, 0.924}, {2.5, 0.67, 1.08}, {5, 1.9, 1.08}, {8, 3.5, 1.08}};
    for (const Case& c : cases) {
        double t = -1, R = -1;
        ThicknessForWeight(c.weight, t, R);
        EXPECT_NEAR(t, c.t, 1e-12) << c.weight;
        EXPECT_NEAR(R, c.R, 1e-12) << c.weight;
    }
    double t = 9, R = 9;
    // A negative weight leaves both outputs untouched, so the 9 set beforehand must survive.
    ThicknessForWeight(-1, t, R);
    EXPECT_EQ(t, 9);
    StrokeStyle doubled;
    // The fade factor widens the band only, 1.08 * 2 = 2.16. keepBandFade then cancels the scaling
    // even though scaleFade is still set.
    doubled.scaleFade = true;
    doubled.fadeFactor = 2;
    ScaledThickness(5, doubled, t, R);
    EXPECT_NEAR(R, 2.16, 1e-12);
    doubled.keepBandFade = true;
    ScaledThickness(5, doubled, t, R);
    EXPECT_NEAR(R, 1.08, 1e-12);
}

TEST(PolylineTessellatorTest, RunSplitsAtTwelveTwentyAndThirtyDegrees) {
    // The rows bracket each limit. At 12 degrees weight 6 is smooth and 7 is not, unless the mean
    // length is below the weight (6.9 < 7). At 20 degrees only the short segments pass, 30 degrees
    // fails however short they are, and 8 degrees passes even at weight 100.
    struct Case {
        double degrees, weight, meanLength;
        bool smooth;
    } cases[] = {
        {12, 6, 100, true},  {12, 7, 100, false}, {12, 7, 6.9, true},   {20, 5, 4.9, true},
        {20, 5, 5.1, false}, {30, 50, 1, false},  {8, 100, 1000, true}, {16, 6.9, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSmoothJoint(std::cos(c.degrees * kDegree), c.meanLength, c.weight), c.smooth)
            << c.degrees << " " << c.weight << " " << c.meanLength;
}

TEST(PolylineTessellatorTest, StraightLineIsOneStripRunWithEndPieces) {
    std::vector<TessPoint> points;
    for (int i = 0; i < 10; ++i) points.push_back({i * 20.0, 50});
    // Three strips of 2 (n - 1) vertices as triangles, and two butt-capped end segments.
    const int32_t strips = 3 * 3 * (2 * (10 - 1) - 2);
    // A strip of 18 vertices holds 16 triangles, or 48 list vertices, so three strips give 144.
    // Each end segment adds 18 (a core and two bands, 6 each) and its butt cap 12, for 204 in all.
    EXPECT_EQ(Collect(points, 5, 0).count, strips + 2 * (18 + 12));
    // Cap code 33: no caps at all, so style 3 has no effect.
    EXPECT_EQ(Collect(points, 5, 33).count, strips + 2 * 18);
    // A 12-degree turn at weight 6 stays in the strip; at 30 degrees the joint is built.
    const std::vector<TessPoint> gentle = {{0, 0}, {100, 0}, {100 + 100 * std::cos(12 * kDegree), 100 * std::sin(12 * kDegree)}};
    // Three points give strips of 4 vertices, thus 2 triangles or 6 list vertices each: 18 for the
    // strips and 36 for the ends.
    EXPECT_EQ(Collect(gentle, 6, 33).count, 3 * 3 * 2 + 2 * 18);
    const std::vector<TessPoint> sharp = {{0, 0}, {100, 0}, {100 + 100 * std::cos(30 * kDegree), 100 * std::sin(30 * kDegree)}};
    EXPECT_NE(Collect(sharp, 6, 33).count, 3 * 3 * 2 + 2 * 18);
}

// The tens digit of a cap code picks the ends (0 both, 2 the last, 3 none) and the units digit the
// shape (0 butt, 1 round). Code 10 leaves one butt end, hence a single piece of 12.
TEST(PolylineTessellatorTest, CapCodesChooseEnds) {
    const std::vector<TessPoint> two = {{0, 0}, {50, 0}};
    const int32_t butt = Collect(two, 5, 0).count, none = Collect(two, 5, 30).count;
    EXPECT_EQ(none, 18);
    EXPECT_EQ(butt, 18 + 2 * 12);
    EXPECT_EQ(Collect(two, 5, 10).count, 18 + 12);
    // 21: round caps at the last end only.
    const TessVertexList lastRound = Collect(two, 5, 21);
    double furthest = 0, nearest = 1e9;
    for (int32_t i = 0; i < lastRound.count; ++i) {
        furthest = std::max(furthest, lastRound.GetPoint(i).x);
        nearest = std::min(nearest, lastRound.GetPoint(i).x);
    }
    // The ring reaches t + R beyond the end, sampled at arc steps of 2.8 / 2.98 rad.
    EXPECT_LE(furthest, 50 + 1.9 + 1.08 + 1e-4);
    // The arc's samples may straddle the line's axis by up to half a step, about 0.47 rad, so the
    // ring is only sure to reach 50 + 2.98 * cos(0.47), about 52.66.
    EXPECT_GT(furthest, 50 + 2.98 * std::cos(2.8 / 2.98 / 2));
    EXPECT_GE(nearest, 0);
    // A single point makes no segment and collects nothing.
    EXPECT_LT(Collect({{0, 0}}, 5, 0).count, 1);
}

TEST(PolylineTessellatorTest, ButtSegmentOfWeightFiveShortensTheCore) {
    JointWorkRecord work = Work({0, 10}, {20, 10}, {}, 5, 5, 5);
    StrokeStyle style;
    TessSegment(work, style, true, true, kStrokeCapStyle);
    ASSERT_EQ(work.out.count, 18 + 24);
    EXPECT_NEAR(work.records[0].t, 1.9, 1e-12);
    EXPECT_NEAR(work.records[0].R, 1.08, 1e-12);
    // Core corners at x = 1 and 19; the bands reach the original ends.
    EXPECT_NEAR(work.out.GetPoint(0).x, 1, 1e-6);
    // The core's edge lies t = 1.9 from the centre line at y = 10.
    EXPECT_NEAR(work.out.GetPoint(0).y, 10 + 1.9, 1e-5);
    EXPECT_NEAR(work.out.GetPoint(2).x, 19, 1e-6);
    double minX = 1e9, maxX = -1e9;
    for (int32_t i = 0; i < work.out.count; ++i) {
        minX = std::min(minX, work.out.GetPoint(i).x);
        maxX = std::max(maxX, work.out.GetPoint(i).x);
    }
    // The end bands fade out exactly at 0 and 20, so a butt cap softens the ends without
    // lengthening the line.
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(maxX, 20, 1e-6);
}

TEST(PolylineTessellatorTest, HairlineAlignsToPixelCentres) {
    JointWorkRecord work = Work({10, 0}, {10, 30}, {}, 1, 1, 1);
    StrokeStyle style;
    TessSegment(work, style, false, false, kStrokeCapStyle);
    // TessSegment moves the point in the record itself. With t = 0.5 and R = 0 the core then runs
    // from x = 10 to 11, one full pixel column with no fade.
    EXPECT_EQ(work.P0.x, 10.5);
    EXPECT_EQ(work.records[0].t, 0.5);
    EXPECT_EQ(work.records[0].R, 0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_TRUE(work.out.GetPoint(i).x == 10 || work.out.GetPoint(i).x == 11);
}

TEST(PolylineTessellatorTest, JointsMiterBevelStraightAndReversal) {
    StrokeStyle miter;
    miter.jointStyle = JOINT_MITER;
    // Right angle: M reaches the crossing of the outer core edges.
    JointWorkRecord right = Work({0, 0}, {10, 0}, {10, 10}, 5, 5, 5);
    // The result 1 means a joint was built and records[1] describes it; 0 means the corner was
    // drawn as plain segments.
    EXPECT_EQ(TessJoint(right, miter, false, false), 1);
    EXPECT_EQ(right.records[1].style, JOINT_MITER);
    // M is an offset from P1, not a position: the outer corner itself is at (11.9, -1.9).
    EXPECT_NEAR(right.records[1].M.x, 1.9, 1e-9);
    EXPECT_NEAR(right.records[1].M.y, -1.9, 1e-9);
    // A 10-degree spike is drawn as a bevel.
    JointWorkRecord spike = Work({0, 0}, {100, 0}, {100 - 100 * std::cos(10 * kDegree), 100 * std::sin(10 * kDegree)}, 5, 5, 5);
    EXPECT_EQ(TessJoint(spike, miter, false, false), 1);
    EXPECT_EQ(spike.records[1].style, JOINT_BEVEL);
    // Three collinear points: the plain perpendicular and miter style.
    StrokeStyle round;
    round.jointStyle = JOINT_ROUND;
    JointWorkRecord straight = Work({0, 0}, {10, 0}, {20, 0}, 5, 5, 5);
    EXPECT_EQ(TessJoint(straight, round, false, false), 1);
    EXPECT_EQ(straight.records[1].style, JOINT_MITER);
    // Only the size of y is checked, as M may point to either side of a straight line.
    EXPECT_NEAR(std::fabs(straight.records[1].M.y), 1.9, 1e-9);
    EXPECT_NEAR(straight.records[1].M.x, 0, 1e-9);
    // A line that reverses at P1 is one segment; a thin middle is two segments.
    JointWorkRecord back = Work({0, 0}, {10, 0}, {5, 0}, 5, 5, 5);
    EXPECT_EQ(TessJoint(back, miter, false, false), 0);
    EXPECT_EQ(back.out.count, 18 + 12);
    JointWorkRecord thin = Work({0, 0}, {10, 0}, {10, 10}, 1.5, 1.5, 1.5);
    EXPECT_EQ(TessJoint(thin, miter, false, false), 0);
    EXPECT_EQ(thin.out.count, 2 * 18);
}

TEST(PolylineTessellatorTest, RoundCapStepsAndArcs) {
    // The step is an arc length divided by the outer radius t + R, here 2.8 / 2.98.
    EXPECT_NEAR(RoundStepAngle(1.9, 1.08), 2.8 / 2.98, 1e-6);
    EXPECT_NEAR(RoundStepAngle(0.5, 0.5), 0.6, 1e-6);
    EXPECT_NEAR(RoundStepAngle(3.5, 1.08), 4.2 / 4.58, 1e-6);
    // A half turn in steps of 1 rad: pairs at 0, 1, 2, 3 and the end, as strip triangles.
    TessVertexList list;
    EmitArc(list, {0, 0}, kGrey, kGrey, 1, 0, std::numbers::pi, 2, 0, false, nullptr);
    // Five pairs are ten strip vertices, so 8 triangles or 24 list vertices.
    EXPECT_EQ(list.count, 3 * (2 * 5 - 2));
    TessVertexList skipped;
    // The true flag leaves out the first and last pair, so three remain.
    EmitArc(skipped, {0, 0}, kGrey, kGrey, 1, 0, std::numbers::pi, 2, 0, true, nullptr);
    EXPECT_EQ(skipped.count, 3 * (2 * 3 - 2));
    // Never more than 102 steps.
    TessVertexList tiny;
    // A step of 1e-6 over 3 rad would ask for three million pairs without the cap.
    EmitArc(tiny, {0, 0}, kGrey, kGrey, 1e-6, 0, 3, 2, 0, false, nullptr);
    EXPECT_EQ(tiny.count, 3 * (2 * 102 - 2));
    TessPoint at;
    double ua = 0, ub = 0;
    EXPECT_EQ(IntersectLines({0, 0}, {2, 0}, {1, -1}, {1, 1}, at, ua, ub), CROSSING_WITHIN_BOTH);
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(IntersectLines({0, 0}, {2, 0}, {0, 1}, {2, 1}, at, ua, ub), CROSSING_PARALLEL);
    // The two stretches do not overlap, yet they count as coincident because the infinite lines
    // are compared.
    EXPECT_EQ(IntersectLines({0, 0}, {2, 0}, {3, 0}, {5, 0}, at, ua, ub), CROSSING_COINCIDENT);
    // The crossing at x = 3 lies past the first segment, which ends at 2, but inside the second.
    EXPECT_EQ(IntersectLines({0, 0}, {2, 0}, {3, -1}, {3, 1}, at, ua, ub), CROSSING_OUTSIDE_FIRST);
}

} // namespace
