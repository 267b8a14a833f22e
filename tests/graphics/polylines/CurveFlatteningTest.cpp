// Bézier flattening against the true curve, chains, duplicate points, gradients and the
// colour helpers.
#include "graphics/polylines/CurveFlattening.h"
#include "graphics/polylines/TessColorFunctions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Evaluates the cubic directly in Bernstein form, independently of the flattening under test. c
// must point to four control points; t = 0 gives c[0] and t = 1 gives c[3].
TessPoint Bezier(const TessPoint* c, double t) {
    const double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

// Takes the minimum over the segments. A buffer of fewer than two points has no segment and
// returns 1e300, which fails every upper bound used here.
double DistanceToPolyline(TessPoint p, const CurvePointBuffer& buffer) {
    double best = 1e300;
    for (int32_t i = 0; i + 1 < buffer.count; ++i) {
        const TessPoint a = buffer.points[size_t(i)], b = buffer.points[size_t(i) + 1];
        const TessPoint ab = b - a;
        const double length = Dot(ab, ab);
        // The projection onto the segment is clamped so that points past an end are measured to
        // that end. A segment of zero length uses s = 0, which avoids dividing by zero.
        const double s = length > 0 ? std::clamp(Dot(p - a, ab) / length, 0.0, 1.0) : 0;
        best = std::min(best, Length(p - (a + ab * s)));
    }
    return best;
}

// Runs the chain with drawing turned off and hands back the points it recorded.
CurvePointBuffer Flatten(const std::vector<TessPoint>& controls) {
    CurveBufferRecord record;
    record.doNotDraw = true;
    TessBezierChain(controls.data(), nullptr, int32_t(controls.size()), nullptr, &record);
    return record.buffer;
}

TEST(CurveFlatteningTest, PolylineStaysNearTheTrueCurve) {
    const std::vector<std::vector<TessPoint>> curves = {
        {{0, 0}, {100, 200}, {300, -100}, {400, 100}},
        {{0, 0}, {500, 0}, {-100, 0}, {400, 0}}, // a straight curve that folds back on itself
        {{0, 0}, {300, 300}, {0, 300}, {300, 0}}, // a loop
        {{10, 10}, {10, 10}, {50, 80}, {90, 10}},
    };
    for (const auto& controls : curves) {
        const CurvePointBuffer buffer = Flatten(controls);
        ASSERT_GE(buffer.count, 2);
        double worst = 0;
        // This direction finds parts of the curve that the polyline misses. The loop over
        // buffer.points below finds stray vertices, which this one would not notice.
        for (int i = 0; i <= 2000; ++i) worst = std::max(worst, DistanceToPolyline(Bezier(controls.data(), i / 2000.0), buffer));
        EXPECT_LT(worst, 1.0) << controls[1].x;
        // Every flattened point lies close to the curve too.
        CurvePointBuffer dense;
        for (int i = 0; i <= 4000; ++i) dense.AddPoint(Bezier(controls.data(), i / 4000.0), nullptr, 0);
        for (const TessPoint& p : buffer.points) EXPECT_LT(DistanceToPolyline(p, dense), 1.0);
    }
}

TEST(CurveFlatteningTest, ChainsShareEndsAndDropDuplicates) {
    const std::vector<TessPoint> straight = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const CurvePointBuffer line = Flatten(straight);
    // Evenly spaced control points on one line reduce to the two ends. Each length is the distance
    // from the point before, so the first is 0.
    EXPECT_EQ(line.count, 2);
    EXPECT_EQ(line.lengths, (std::vector<double>{0, 30}));
    // Seven control points make two cubics, points 0 to 3 and 3 to 6, which share (50, 0). That
    // point must be stored once.
    const std::vector<TessPoint> chain = {{0, 0}, {0, 50}, {50, 50}, {50, 0}, {50, -50}, {100, -50}, {100, 0}};
    const CurvePointBuffer two = Flatten(chain);
    int shared = 0;
    for (const TessPoint& p : two.points) shared += p.x == 50 && p.y == 0;
    EXPECT_EQ(shared, 1);
    double total = 0;
    for (double length : two.lengths) total += length;
    EXPECT_NEAR(total, two.totalLength, 1e-9);
    CurvePointBuffer buffer;
    const TessColor red{1, 0, 0, 1};
    buffer.AddPoint({1, 1}, &red, 3);
    // The repeated position is dropped together with its weight of 5. The next point gives no
    // colour and weight 0, so it takes over red and 3 from the point before.
    buffer.AddPoint({1, 1}, nullptr, 5);
    buffer.AddPoint({2, 1}, nullptr, 0);
    EXPECT_EQ(buffer.count, 2);
    EXPECT_EQ(buffer.weights[1], 3);
    EXPECT_EQ(buffer.colors[1].r, 1);
    CurvePointBuffer first;
    first.AddPoint({0, 0}, nullptr, 0);
    // With no earlier point to copy from, weight and alpha fall back to 1.
    EXPECT_EQ(first.weights[0], 1);
    EXPECT_EQ(first.colors[0].a, 1);
    // Fewer than four control points make no curve.
    EXPECT_EQ(Flatten({{0, 0}, {1, 1}, {2, 2}}).count, 0);
}

TEST(CurveFlatteningTest, GradientBlendsByTravelledLength) {
    CurvePointBuffer buffer;
    // The middle point lies 3 of 10 units along, so its blend factor is 0.3: red 1 - 0.3 = 0.7,
    // alpha 1 - 0.3 * 0.5 = 0.85, weight 2 + 0.3 * 2 = 2.6.
    for (double x : {0.0, 3.0, 10.0}) buffer.AddPoint({x, 0}, nullptr, 0);
    LineGradient gradient;
    LineGradient::Stop start, end, thin, thick;
    start.color = {1, 0, 0, 1};
    end.position = 1;
    end.color = {0, 0, 1, 0.5f};
    // Colour and weight stops share one list and are told apart by kind, so each pair must blend
    // without disturbing the other.
    thin.kind = thick.kind = LineGradient::WEIGHT;
    thin.weight = 2;
    thick.position = 1;
    thick.weight = 4;
    gradient.stops = {start, end, thin, thick};
    ApplyGradient(buffer, gradient);
    EXPECT_NEAR(buffer.colors[1].r, 0.7, 1e-6);
    EXPECT_NEAR(buffer.colors[1].b, 0.3, 1e-6);
    EXPECT_NEAR(buffer.colors[1].a, 0.85, 1e-6);
    EXPECT_NEAR(buffer.colors[2].b, 1, 1e-6);
    EXPECT_NEAR(buffer.weights[1], 2.6, 1e-9);
    EXPECT_NEAR(buffer.weights[2], 4, 1e-9);
}

TEST(CurveFlatteningTest, ColourHelpers) {
    // True selects the sRGB curve, 1.055 * 0.5^(1/2.4) - 0.055 = 0.7354; false a plain power,
    // 0.5^(1/2.2) = 0.7297.
    EXPECT_NEAR(EncodeGamma({0.5f, 0, 1, 1}, true).r, 0.7354, 1e-4);
    EXPECT_NEAR(EncodeGamma({0.5f, 0, 1, 1}, false).r, 0.7297, 1e-4);
    // Green 0.001 lies in the linear part of the sRGB curve near black, so the round trip covers
    // that branch as well as the power part.
    EXPECT_NEAR(DecodeGamma(EncodeGamma({0.2f, 0.001f, 0.9f, 1}, true), true).g, 0.001f, 1e-6);
    // Hue 30 is halfway from red at 0 to yellow at 60, hence half green.
    const TessColor orange = HsvToRgb(30, 1, 1);
    EXPECT_FLOAT_EQ(orange.g, 0.5f);
    double h, s, v;
    RgbToHsv(orange, h, s, v);
    EXPECT_NEAR(h, 30, 1e-4);
    RgbToHsv({0, 0, 0, 1}, h, s, v);
    // Black has no hue, which is reported as -1.
    EXPECT_EQ(h, -1);
    // With zero saturation the hue of 200 has no effect and all channels equal the value.
    EXPECT_EQ(HsvToRgb(200, 0, 0.25).b, 0.25f);
    EXPECT_EQ(PackColorBytes(1, 2, 3, 4), 0x04030201u);
    // A blend factor of 2 is held at 1; otherwise red would come out as 2.
    EXPECT_FLOAT_EQ(BlendColors({0, 0, 0, 0}, {1, 1, 1, 1}, 2).r, 1);
    EXPECT_TRUE(InUnitRange(1));
    EXPECT_FALSE(InUnitRange(-0.1));
}

} // namespace
