// Line crossings and arcs of the tessellator.
#include "graphics/polylines/TessGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/polylines/TessVertexList.h"

namespace {

// Bounds an arc to 102 vertex pairs, however small the step is.
constexpr int kMaxArcSteps = 102;

// Angle of a unit vector in the tessellator's convention: a point at angle a is (cos a, -sin a).
double VectorAngle(TessPoint v) {
    // Rounding can push a unit vector's x slightly past 1, where acos would return NaN.
    const double x = std::clamp(v.x, -0.99999999999, 0.99999999999);
    const double angle = std::acos(x);
    // acos covers only 0 to pi, so positive y takes the other half turn: (0, 1) gives 3 pi / 2,
    // which AtAngle maps back to (0, 1).
    return v.y > 0 ? 2 * std::numbers::pi - angle : angle;
}

TessPoint AtAngle(TessPoint centre, double angle, double r) {
    return {centre.x + r * std::cos(angle), centre.y - r * std::sin(angle)};
}

} // namespace

int32_t IntersectLines(TessPoint p1, TessPoint p2, TessPoint p3, TessPoint p4, TessPoint& at, double& ua,
                       double& ub) {
    // This is the cross product of the two directions, so it is also zero when either pair of
    // points coincides. The epsilon test on it is absolute, not relative to the lengths.
    const double denominator = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    const double na = (p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x);
    const double nb = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);
    if (std::fabs(denominator) < kTessEpsilon) {
        if (std::fabs(na) < kTessEpsilon && std::fabs(nb) < kTessEpsilon) {
            // Neither early return writes ua or ub, so a caller that reads them regardless must
            // initialise them.
            at = Midpoint(p1, p2);
            return CROSSING_COINCIDENT;
        }
        at = TessPoint{};
        return CROSSING_PARALLEL;
    }
    ua = na / denominator;
    ub = nb / denominator;
    // The crossing is computed on the infinite lines and the return code tells where it lies. For
    // (0,0)-(2,0) against (3,-1)-(3,1), ua = 6/4 = 1.5 and ub = 2/4 = 0.5, so the point is (3,0)
    // and the result CROSSING_OUTSIDE_FIRST.
    at = p1 + (p2 - p1) * ua;
    const bool inFirst = ua >= 0 && ua <= 1;
    const bool inSecond = ub >= 0 && ub <= 1;
    if (inFirst && inSecond) return CROSSING_WITHIN_BOTH;
    if (inSecond) return CROSSING_OUTSIDE_FIRST;
    if (inFirst) return CROSSING_OUTSIDE_SECOND;
    return CROSSING_OUTSIDE_BOTH;
}

// Within each width band the angle falls as 1/s, which keeps the rim length per step at radius s
// constant: 0.6, 2.8 or 4.2.
double RoundStepAngle(double t, double R) {
    const float s = float(t) + float(R);
    if (s <= 2.52f) return 0.6 / s;
    if (s <= 4.33f) return 2.8 / s;
    return 4.2 / s;
}

void EmitArcSpan(TessVertexList& list, TessPoint centre, const TessColor& inner, const TessColor& outer, TessPoint a,
                 TessPoint b, double step, double r1, double r2, bool skipEnds, const TessPoint* apex) {
    // The vectors are expected to have length r1, so this makes them unit vectors for VectorAngle.
    // A zero radius turns both into the zero vector, hence equal angles.
    const double scale = r1 != 0 ? 1 / r1 : 0;
    EmitArc(list, centre, inner, outer, step, VectorAngle(a * scale), VectorAngle(b * scale), r1, r2, skipEnds, apex);
}

void EmitArc(TessVertexList& list, TessPoint centre, const TessColor& inner, const TessColor& outer, double step,
             double a1, double a2, double r1, double r2, bool skipEnds, const TessPoint* apex) {
    // Taking a full turn off the larger angle selects the short way: 350 and 10 degrees become -10
    // and 10.
    if (std::fabs(a1 - a2) > std::numbers::pi) (a1 > a2 ? a1 : a2) -= 2 * std::numbers::pi;
    const bool decreasing = a1 > a2;
    const double delta = decreasing ? -std::fabs(step) : std::fabs(step);
    const auto reached = [&](double a) { return decreasing ? a <= a2 : a >= a2; };
    // Built separately so that Append can turn the strip into triangles when the target is a
    // triangle list.
    TessVertexList strip;
    strip.mode = TessVertexList::MODE_STRIP;
    // With skipEnds the sweep starts one step in and stops before a2, leaving out both end pairs.
    double angle = skipEnds ? a1 + delta : a1;
    for (int i = 0; i < kMaxArcSteps; ++i) {
        const bool last = reached(angle);
        if (skipEnds && last) break;
        // Snapping the last pair to a2 makes the arc end exactly there: from 0 to 1 with step 0.4
        // the angles are 0, 0.4, 0.8 and 1.
        if (last) angle = a2;
        strip.Push(AtAngle(centre, angle, r1), inner, false);
        strip.Push(apex ? *apex : AtAngle(centre, angle, r2), outer, false);
        // A zero step would never advance, so it emits a single pair.
        if (last || delta == 0) break;
        angle += delta;
    }
    list.Append(strip);
}
