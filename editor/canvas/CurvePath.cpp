// Steps along the spline parameter by the spacing over the tangent's length, so samples lie
// about evenly apart along the drawn path.
#include "editor/canvas/CurvePath.h"

#include <algorithm>
#include <cmath>

#include "data/game/TCurve.h"

std::vector<CurvePoint> SampleCurvePath(int32_t type, const std::vector<CurvePoint>& points, float spacing) {
    std::vector<CurvePoint> samples;
    const TCurve curve(type, points);
    if (curve.IsEmpty()) return samples;
    const float n = float(curve.GetSegmentCount());
    const float minimumStep = 1.0f / (n * float(kMaxCurveSamplesPerSegment));
    float u = 0;
    samples.push_back(curve.GetSplinePoint(u));
    while (u < 1.0f) {
        const CurvePoint d = curve.GetSplineDerivative(u);
        float step = (spacing / n) / std::hypot(d.x, d.y);
        if (!(step >= minimumStep)) step = minimumStep;
        u = std::min(1.0f, u + step);
        samples.push_back(curve.GetSplinePoint(u));
    }
    return samples;
}
