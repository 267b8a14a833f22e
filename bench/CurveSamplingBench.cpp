// The curve tool's path at zoom 8: a long tangent curve (100 segments) sampled about 5 view
// pixels apart with the per-segment cap, beside the thick-line builder (the polyline
// tessellator, collecting only) on the same number of points, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "editor/canvas/CurvePath.h"
#include "graphics/polylines/PolylineTessellator.h"
#include "graphics/polylines/TessVertexList.h"

namespace {

constexpr int32_t kSegments = 100;
constexpr float kZoom = 8;

std::vector<CurvePoint> LongCurve() {
    // A wave of 3 control points per segment plus the first.
    std::vector<CurvePoint> points;
    for (int32_t i = 0; i <= 3 * kSegments; ++i)
        points.push_back({float(i) * 20.0f, 200.0f + 150.0f * std::sin(float(i) * 0.7f)});
    return points;
}

void BM_LongCurveAtZoomEight(benchmark::State& state) {
    const std::vector<CurvePoint> controls = LongCurve();
    size_t samples = 0;
    for (auto _ : state) {
        const std::vector<CurvePoint> path = SampleCurvePath(2, controls, 5.0f / kZoom);
        samples = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_LongCurveAtZoomEight)->Unit(benchmark::kMicrosecond);

void BM_ThickLineBuilderSameCount(benchmark::State& state) {
    const std::vector<CurvePoint> path = SampleCurvePath(2, LongCurve(), 5.0f / kZoom);
    std::vector<TessPoint> points;
    for (const CurvePoint& p : path)
        points.push_back({double(p.x), double(p.y)});
    const TessColor red{1, 0, 0, 1};
    for (auto _ : state) {
        TessVertexList list;
        StrokeOutput output;
        output.collectOnly = true;
        output.vertexList = &list;
        StrokeStyle style;
        style.output = &output;
        TessPolyline(points.data(), red, 2.0, int32_t(points.size()), &style);
        benchmark::DoNotOptimize(&list);
    }
    state.counters["samples"] = double(points.size());
}
BENCHMARK(BM_ThickLineBuilderSameCount)->Unit(benchmark::kMicrosecond);

} // namespace
