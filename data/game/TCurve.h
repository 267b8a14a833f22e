// TCurve: a smooth curve made from an object of the Curves table, sampled by a parameter from
// 0 to 1 at even speed along its length; and the process-wide store of built curves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/game/CatmullRomSpline.h"
#include "data/game/SegmentedSpline.h"
#include "platform/wxPoint.h"

class TQelObjRef;

class TCurve {
public:
    // Builds the curve from the object's CurveType and CurvePoints. A curve with too few points
    // for its type has no segments: it is empty and samples as the origin.
    explicit TCurve(const TQelObjRef& curveObject);
    // From the raw type and points.
    TCurve(int32_t type, const std::vector<CurvePoint>& points);

    bool IsEmpty() const { return segmentCount <= 0; }
    float GetLength() const { return length; }
    const std::vector<float>& GetParameterTable() const { return parameters; }

    // Coordinates truncated toward zero.
    wxPoint GetPoint(float u) const;
    // The tangent with respect to the segment's own parameter.
    CurvePoint GetDerivative(float u) const;
    // The tangent's angle from FastAtan2; not reduced to one turn.
    float GetDirection(float u) const;
    // The spline parameter that lies at the share u of the curve's length.
    float MapParameter(float u) const;
    // At a spline parameter (0 to 1 over the segments, not by length): what the editor samples.
    CurvePoint GetSplinePoint(float a) const { return PointAt(a); }
    CurvePoint GetSplineDerivative(float a) const { return DerivativeAt(a); }
    int32_t GetSegmentCount() const { return segmentCount; }

    // Bounds the table of a curve whose tangent is huge against its segment count.
    static constexpr size_t kMaxTableEntries = 100000;

private:
    // The segment of a spline parameter and the local parameter inside it.
    void Locate(float a, int32_t& segment, float& t) const;
    CurvePoint PointAt(float a) const;
    CurvePoint DerivativeAt(float a) const;
    void BuildParameterTable();

    float length = 0.0f;
    std::vector<float> parameters;
    std::unique_ptr<CatmullRomSpline> spline;
    std::unique_ptr<SegmentedSpline> segments;
    bool segmented = false;
    int32_t segmentCount = 0;
};

// The curve of a Curves object, built on first use and kept for the rest of the process, also
// when the object changes; null for a handle that is empty or not a Curves object.
const TCurve* GetCurve(const TQelObjRef& curveObject);
// Forgets every built curve, for a game that replaces the one that was loaded.
void ClearCurves();
