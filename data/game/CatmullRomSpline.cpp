// CatmullRomSpline: the cubic weights and their derivatives.
#include "data/game/CatmullRomSpline.h"

#include <utility>

// Computes points and slopes as weighted sums of four neighbouring control points. Evaluate and
// GetDerivative supply the weights, and Combine picks the points, wrapping round on a closed
// curve.
CatmullRomSpline::CatmullRomSpline(std::vector<CurvePoint> controlPoints, bool isClosed, int32_t count)
    : points(std::move(controlPoints)), closed(isClosed), segmentCount(count) {}

CurvePoint CatmullRomSpline::Combine(int32_t index, float before, float at, float after,
                                     float afterNext) const {
    const int32_t n = static_cast<int32_t>(points.size());
    CurvePoint result;
    if (n == 0) return result;
    auto add = [&](int32_t i, float weight) {
        // The second modulo handles negative indexes: with n = 4, -1 becomes 3.
        if (closed)
            i = ((i % n) + n) % n;
        else if (i < 0 || i >= n)
            return;
        result.x += points[i].x * weight;
        result.y += points[i].y * weight;
    };
    add(index, at);
    // On an open curve, missing neighbours are left out and their weight is not shared among the
    // rest.
    if (closed || index > 0) add(index - 1, before);
    if (closed || index < n - 1) add(index + 1, after);
    if (closed || index < n - 2) add(index + 2, afterNext);
    return result;
}

CurvePoint CatmullRomSpline::Evaluate(int32_t index, float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625, which sum to 1.
    return Combine(index, -0.5f * t3 + t2 - 0.5f * t, 1.5f * t3 - 2.5f * t2 + 1.0f,
                   -1.5f * t3 + 2.0f * t2 + 0.5f * t, 0.5f * t3 - 0.5f * t2);
}

CurvePoint CatmullRomSpline::GetDerivative(int32_t segment, float t) const {
    const float t2 = t * t;
    // Open segment 0 starts at point 1; Evaluate takes the point index unshifted.
    return Combine(closed ? segment : segment + 1, -1.5f * t2 + 2.0f * t - 0.5f, 4.5f * t2 - 5.0f * t,
                   -4.5f * t2 + 4.0f * t + 0.5f, 1.5f * t2 - t);
}
