// The area fill's triangulation of a 1,000-corner outline with 10 holes, beside the convex
// triangulation of the same number of corners (a regular 1,000-gon), in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "data/game/PolygonTriangulation.h"

namespace {

std::vector<wxPoint> Circle(int n, int cx, int cy, double r0, double r1) {
    std::vector<wxPoint> ring;
    for (int i = 0; i < n; ++i) {
        // Alternating radii make every other corner reflex when r0 != r1.
        const double angle = 2 * M_PI * i / n, r = i % 2 ? r0 : r1;
        ring.emplace_back(cx + int(std::lround(r * std::cos(angle))),
                          cy + int(std::lround(r * std::sin(angle))));
    }
    return ring;
}

void BM_OutlineWithTenHoles(benchmark::State& state) {
    const std::vector<wxPoint> outline = Circle(1000, 0, 0, 95000, 100000);
    std::vector<std::vector<wxPoint>> holes;
    for (int h = 0; h < 10; ++h)
        holes.push_back(
            Circle(8, int(50000 * std::cos(h * M_PI / 5)), int(50000 * std::sin(h * M_PI / 5)), 5000, 8000));
    for (auto _ : state)
        benchmark::DoNotOptimize(TriangulatePolygon(outline, holes));
}
BENCHMARK(BM_OutlineWithTenHoles)->Unit(benchmark::kMicrosecond);

void BM_ConvexSameCornerCount(benchmark::State& state) {
    // A radius large enough that rounding keeps every corner convex.
    const std::vector<wxPoint> boundary = Circle(1080, 0, 0, 1e7, 1e7);
    for (auto _ : state)
        benchmark::DoNotOptimize(TriangulateConvex(boundary, {}));
}
BENCHMARK(BM_ConvexSameCornerCount)->Unit(benchmark::kMicrosecond);

} // namespace
