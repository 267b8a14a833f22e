// TCurve: building the spline and its arc-length parameter table, sampling, and the store.
#include "data/game/TCurve.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "platform/FastMath.h"

namespace {

std::vector<CurvePoint> ReadPoints(const TQelObjRef& curveObject) {
    TPointList list;
    curveObject.GetPointList(XmlId::CurvePoints, list);
    std::vector<CurvePoint> points;
    points.reserve(list.size());
    for (const wxPoint& p : list)
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return points;
}

int32_t TruncateCoordinate(float v) {
    // Casting a float outside the int32_t range is undefined, so NaN and infinities become 0 and
    // large values are clamped. 2147483520 is the largest float below 2^31.
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

} // namespace

TCurve::TCurve(const TQelObjRef& curveObject)
    : TCurve(curveObject.GetInt(XmlId::CurveType), ReadPoints(curveObject)) {}

TCurve::TCurve(int32_t type, const std::vector<CurvePoint>& points) {
    const int32_t n = static_cast<int32_t>(points.size());
    if (type == 0 || type == 1) {
        // An open curve of type 0 needs four points for its first segment, and six points give
        // three segments. A closed curve has one segment per point.
        segmentCount = type == 0 ? n - 3 : n;
        spline = std::make_unique<CatmullRomSpline>(points, type == 1, segmentCount);
    } else {
        // Types other than 0 and 1 are pieces; only 2 is defined, the others behave alike.
        segmented = true;
        segments = std::make_unique<SegmentedSpline>();
        segments->Build(points, false);
        segmentCount = segments->GetSegmentCount();
    }
    // The table must not be built without segments: its step divides by segmentCount, and with no
    // segment DerivativeAt would return a zero tangent.
    if (IsEmpty()) return;
    BuildParameterTable();
    // Each table interval counts as 10 units, so five entries give a length of 40. The last
    // interval is cut at parameter 1 and may really be shorter, which makes the length
    // approximate.
    length = 10.0f * static_cast<float>(parameters.size() - 1);
}

void TCurve::BuildParameterTable() {
    // Entries about 10 units of curve length apart; a minimum step keeps a curve with a huge
    // tangent from filling memory.
    const float minimumStep = 1.0f / static_cast<float>(kMaxTableEntries - 1);
    float f = 0.0f;
    parameters.push_back(f);
    while (f < 1.0f) {
        const CurvePoint d = DerivativeAt(f);
        // The tangent is measured in the segment's own parameter, hence the division by
        // segmentCount. With 2 segments and a tangent of length 100 the step is 10 / 2 / 100 =
        // 0.05, which moves the local parameter by 0.1 and the point by about 10 units.
        float step = (10.0f / static_cast<float>(segmentCount)) / std::hypot(d.x, d.y);
        // The negated comparison also catches NaN, which then ends the table in one step. A zero
        // tangent gives an infinite step, which the clamp below cuts to the end.
        if (!(step >= minimumStep)) step = std::isnan(step) ? 1.0f : minimumStep;
        f += step;
        // Makes the last entry exactly 1, which ends the loop and lets the table cover the whole
        // curve.
        if (f > 1.0f) f = 1.0f;
        parameters.push_back(f);
    }
}

void TCurve::Locate(float a, int32_t& segment, float& t) const {
    const float scaled = a * static_cast<float>(segmentCount);
    // At 1 the plain product would name a segment past the last one, so the last segment is used
    // with local parameter 1. With 4 segments, 0.625 gives 2.5, thus segment 2 at 0.5, and 1 gives
    // segment 3 at 1.
    if (a >= 1.0f)
        segment = segmentCount - 1;
    else if (!(scaled > 0.0f))
        segment = 0; // below 0 (or not a number) the first segment's polynomial extends
    else
        segment = static_cast<int32_t>(scaled);
    t = scaled - static_cast<float>(segment);
}

CurvePoint TCurve::PointAt(float a) const {
    if (IsEmpty()) return {};
    int32_t segment;
    float t;
    Locate(a, segment, t);
    if (segmented) return segments->GetSegment(segment).Evaluate(1, t);
    // An open spline is evaluated at segment + 1 and a closed one at segment, while DerivativeAt
    // passes the segment unshifted for both.
    return spline->Evaluate(spline->IsClosed() ? segment : segment + 1, t);
}

CurvePoint TCurve::DerivativeAt(float a) const {
    if (IsEmpty()) return {};
    int32_t segment;
    float t;
    Locate(a, segment, t);
    if (segmented) return segments->GetSegment(segment).GetDerivative(0, t);
    return spline->GetDerivative(segment, t);
}

float TCurve::MapParameter(float u) const {
    const size_t n = parameters.size();
    if (n < 2) return u;
    // Interpolates between neighbouring table entries. With the table 0, 0.1, 0.3, 0.6, 1 and u =
    // 0.625, s is 2.5 and k is 2, so the result is 0.3 + 0.5 * 0.3 = 0.45.
    const float s = u * static_cast<float>(n - 1);
    // A position beyond the table, or below it by a whole entry or more, takes the last interval.
    size_t k = n - 2;
    if (s > -1.0f && s < static_cast<float>(n - 1))
        k = std::min(static_cast<size_t>(static_cast<int64_t>(s)), n - 2);
    return parameters[k] + (s - static_cast<float>(k)) * (parameters[k + 1] - parameters[k]);
}

wxPoint TCurve::GetPoint(float u) const {
    const CurvePoint p = PointAt(MapParameter(u));
    return {TruncateCoordinate(p.x), TruncateCoordinate(p.y)};
}

CurvePoint TCurve::GetDerivative(float u) const {
    return DerivativeAt(MapParameter(u));
}

float TCurve::GetDirection(float u) const {
    const CurvePoint d = GetDerivative(u);
    return FastAtan2(d.y, d.x);
}

namespace {

// The map stores positions in the vector, and the vector owns the curves through pointers, so a
// pointer handed out by GetCurve stays valid when the vector grows.
struct CurveStore {
    std::unordered_map<int32_t, size_t> indexById;
    std::vector<std::unique_ptr<TCurve>> curves;
};

CurveStore& Store() {
    static CurveStore store;
    return store;
}

} // namespace

const TCurve* GetCurve(const TQelObjRef& curveObject) {
    if (curveObject.IsEmpty() || curveObject.GetId().table != TableId::Curves) return nullptr;
    CurveStore& store = Store();
    const int32_t id = curveObject.GetId().id;
    const auto found = store.indexById.find(id);
    if (found != store.indexById.end()) return store.curves[found->second].get();
    store.curves.push_back(std::make_unique<TCurve>(curveObject));
    // The position is that of the curve just appended; the two containers must grow and be cleared
    // together.
    store.indexById.emplace(id, store.curves.size() - 1);
    return store.curves.back().get();
}

// Pointers obtained from GetCurve dangle after this call, so callers must fetch their curves
// again.
void ClearCurves() {
    Store().indexById.clear();
    Store().curves.clear();
}
