// CatmullRomSpline: a Catmull-Rom spline through control points, open or closed, evaluated
// per segment; the curve service samples it by segment and local parameter.
#pragma once

#include <cstdint>
#include <vector>

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

class CatmullRomSpline {
public:
    CatmullRomSpline(std::vector<CurvePoint> points, bool closed, int32_t segmentCount);

    // The point at t on the segment that starts at the control point of the index.
    CurvePoint Evaluate(int32_t index, float t) const;
    // The tangent at t on the segment (index of its start: segment + 1 when open, segment when closed).
    CurvePoint GetDerivative(int32_t segment, float t) const;

    int32_t GetSegmentCount() const { return segmentCount; }
    bool IsClosed() const { return closed; }

private:
    // Sums the weighted neighbours of the point at the index; open splines leave out the
    // neighbours beyond their ends, without re-weighting.
    CurvePoint Combine(int32_t index, float before, float at, float after, float afterNext) const;

    std::vector<CurvePoint> points;
    bool closed;
    int32_t segmentCount;
};
