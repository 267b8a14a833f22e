// Segments, joints and caps of the polyline tessellator.
#include "graphics/polylines/PolylineJoints.h"

#include <algorithm>
#include <cmath>

#include "graphics/polylines/TessGeometry.h"

namespace {

bool Whole(double v) { return v == std::floor(v); }

// Length of the cap's fade band as a factor on the unit direction. It is 1 unless the stroke
// scales its fade, and TessJoint sets keepCapFade to hold it at 1 for a line that turns straight
// back.
double CapScale(const StrokeStyle& style) { return style.scaleFade && !style.keepCapFade ? style.fadeFactor : 1; }

// The units digit is the cap shape. The tens digit carries the skip-cap codes that TessPolyline
// turns into flags, so 31 yields shape 1.
uint8_t CapStyleOf(const StrokeStyle& style) { return style.capCode % 10; }

// A line thinner than one unit is shown by fading rather than by narrowing: weight 0.25 turns
// alpha 0.8 into 0.2. Weights of 1 and above, and negative ones, leave the colour alone.
void ScaleAlpha(TessColor& c, double weight) {
    if (weight >= 0 && weight < 1) c.a *= float(weight);
}

bool IsZero(TessPoint v) { return v.x == 0 && v.y == 0; }

// v with the signs of ref, component by component.
TessPoint SignsOf(TessPoint v, TessPoint ref) {
    // Copying signs only keeps the direction when v and ref are multiples of the same axis, which
    // holds for the core and fade vectors of one segment end.
    return {std::copysign(std::fabs(v.x), ref.x), std::copysign(std::fabs(v.y), ref.y)};
}

// The two cross products share a sign only when both points lie strictly on one side. A point on
// the line, or l0 equal to l1, gives 0 and so false.
bool SameSide(TessPoint a, TessPoint b, TessPoint l0, TessPoint l1) {
    return Cross(l1 - l0, a - l0) * Cross(l1 - l0, b - l0) > 0;
}

// t and R of a segment end: the fade scaled, else the alignment of one-pixel lines on whole
// coordinates to pixel centres.
void SegmentThickness(double w, const StrokeStyle& style, TessPoint& p0, TessPoint& p1, double& t, double& R) {
    t = 1;
    R = 0;
    ThicknessForWeight(w, t, R);
    // A scaled fade returns before the pixel alignment below, so such lines keep their given
    // coordinates.
    if (style.scaleFade && !style.keepBandFade && style.fadeFactor != 1) {
        R *= style.fadeFactor;
        return;
    }
    if (!(w > 0 && w <= 1)) return;
    const TessPoint d = p1 - p0;
    if (std::fabs(d.x) < kTessEpsilon && Whole(p0.x)) {
        // A vertical line at x = 10 moves to 10.5 with half width 0.5, so its core spans 10 to 11
        // with no fade. Both ends take the same x, which also removes a slant smaller than
        // kTessEpsilon.
        p0.x = p1.x = p0.x + 0.5;
        t = 0.5, R = 0;
    } else if (std::fabs(d.y) < kTessEpsilon && Whole(p0.y)) {
        p0.y = p1.y = p0.y + 0.5;
        t = 0.5, R = 0;
    }
}

void Triangle(TessVertexList& out, TessPoint a, const TessColor& ca, TessPoint b, const TessColor& cb, TessPoint c,
              const TessColor& cc) {
    out.Push(a, ca, false);
    out.Push(b, cb, false);
    out.Push(c, cc, false);
}

// Half disc of radius t on the side of k, then the half ring out to t + R.
void RoundCap(TessVertexList& target, TessPoint P, TessPoint T, double t, double R, TessPoint S, TessPoint k,
              const TessColor& C) {
    // The strip is built in a list of its own and then appended, because target is also filled
    // with separate triangles.
    TessVertexList strip;
    strip.mode = TessVertexList::MODE_STRIP;
    // T and -T are exactly opposite and do not tell which half circle is meant. The small step b
    // tips both arc ends toward the cap side k.
    const TessPoint b = SignsOf(S, k);
    const double step = RoundStepAngle(t, R);
    const TessPoint apex = P + T;
    // T lengthened to the outer radius: t = 2 and R = 1 give a factor of 1.5. The test avoids a
    // division by zero for a core without width.
    const TessPoint outward = t != 0 ? T * ((t + R) / t) : T;
    EmitArcSpan(strip, P, C, C, T + b, b - T, step, t, 0, false, &apex);
    // The arc ran between the tipped directions, so the exact edge points are added to make the
    // disc meet the segment without a gap.
    strip.Push(P - T, C, false);
    strip.Push(P + T, C, false);
    strip.Jump();
    strip.Push(P + T, C, false);
    strip.Push(P + outward, C, true);
    EmitArcSpan(strip, P, C, Transparent(C), T + b, b - T, step, t, t + R, false, nullptr);
    strip.Push(P - T, C, false);
    strip.Push(P - outward, C, true);
    target.Append(strip);
}

// A segment's butt, square or outset cap: the fade band beyond the end point.
void BandCap(TessVertexList& target, TessPoint P, TessPoint T, TessPoint Rv, TessPoint k, const TessColor& C) {
    // Six strip vertices make four triangles: a corner, two across the width and the other corner.
    // Only P - T and P + T carry colour, so the band fades out along k and toward both side edges.
    TessVertexList strip;
    strip.mode = TessVertexList::MODE_STRIP;
    const TessColor clear = Transparent(C);
    strip.Push(P - T - Rv, clear, false);
    strip.Push(P - T - Rv + k, clear, false);
    strip.Push(P - T, C, false);
    strip.Push(P + T + Rv + k, clear, false);
    strip.Push(P + T, C, false);
    strip.Push(P + T + Rv, clear, false);
    target.Append(strip);
}

// For these caps the core end is pulled back by the cap vector, so the fade finishes on the end
// point instead of beyond it.
bool MovesInward(uint8_t capStyle) { return capStyle == CAP_BUTT || capStyle == CAP_SQUARE; }

void FillRecord(JointPointRecord& r, uint8_t style, double t, double R, TessPoint T, TessPoint Rv, TessPoint S) {
    // Starting from a fresh record clears the degeneration flags and crossing points along with
    // the vectors.
    r = JointPointRecord();
    r.style = style;
    r.t = t;
    r.R = R;
    r.T = T;
    r.Rv = Rv;
    r.S = S;
}

} // namespace

// P2, C2 and W2 keep their values and out is not touched, so a second TessSegment call adds to the
// same triangles.
void JointWorkRecord::Shift() {
    P0 = P1, P1 = P2;
    C0 = C1, C1 = C2;
    W0 = W1, W1 = W2;
}

// Draws into w.out and works on w itself: P0 and P1 may come back aligned to pixel centres or
// lengthened by a square cap. The colours in w stay unscaled, since the alpha is applied to local
// copies.
void TessSegment(JointWorkRecord& w, const StrokeStyle& style, bool capFirst, bool capLast, uint8_t lastCapStyle) {
    const uint8_t firstStyle = CapStyleOf(style);
    TessColor C0 = w.C0, C1 = w.C1;
    ScaleAlpha(C0, w.W0);
    ScaleAlpha(C1, w.W1);
    double t0 = 1, R0 = 0;
    SegmentThickness(w.W0, style, w.P0, w.P1, t0, R0);
    // The direction is taken after SegmentThickness, which may have moved or straightened the end
    // points.
    const TessPoint d = Normalized(w.P1 - w.P0);
    const TessPoint n = Perpendicular(d);
    const double capScale = CapScale(style);
    w.capStart = w.capEnd = TessPoint{};
    if (capFirst) {
        if (firstStyle == CAP_SQUARE) w.P0 = w.P0 - d * (t0 + R0);
        w.capStart = -d * capScale;
    }
    double t1 = t0, R1 = R0;
    // With equal weights the first result serves both ends. A second call finds a coordinate
    // already moved to a half, where Whole fails, so the line is not shifted twice.
    if (w.W1 != w.W0) SegmentThickness(w.W1, style, w.P0, w.P1, t1, R1);
    const uint8_t lastStyle = lastCapStyle != kStrokeCapStyle ? lastCapStyle : firstStyle;
    if (capLast) {
        if (lastStyle == CAP_SQUARE) w.P1 = w.P1 + d * (t1 + R1);
        w.capEnd = d * capScale;
    }
    const TessPoint T0 = n * t0, Rv0 = n * R0, T1 = n * t1, Rv1 = n * R1;
    FillRecord(w.records[0], firstStyle, t0, R0, T0, Rv0, d * 0.01);
    FillRecord(w.records[1], lastStyle, t1, R1, T1, Rv1, d * 0.01);

    // With d = (1, 0), capScale 1 and a butt end at x = 10, the core stops at 9 and the fade runs
    // from 9 to 10. An end without a cap has a zero cap vector and stays in place.
    const TessPoint P0 = MovesInward(firstStyle) ? w.P0 - w.capStart : w.P0;
    const TessPoint P1 = MovesInward(lastStyle) ? w.P1 - w.capEnd : w.P1;
    const TessColor clear0 = Transparent(C0), clear1 = Transparent(C1);
    TessVertexList& out = w.out;
    Triangle(out, P0 + T0, C0, P0 - T0, C0, P1 + T1, C1);
    Triangle(out, P0 - T0, C0, P1 + T1, C1, P1 - T1, C1);
    // One fade quad on each side, from the core edge in full colour to the transparent outer edge.
    // Where R is 0 both edges coincide and the triangles have no area.
    for (double side : {1.0, -1.0}) {
        const TessPoint s0 = T0 * side, f0 = (T0 + Rv0) * side, s1 = T1 * side, f1 = (T1 + Rv1) * side;
        Triangle(out, P0 + s0, C0, P0 + f0, clear0, P1 + s1, C1);
        Triangle(out, P0 + f0, clear0, P1 + s1, C1, P1 + f1, clear1);
    }
    const auto cap = [&](TessPoint P, TessPoint T, TessPoint Rv, double t, double R, TessPoint k, const TessColor& C,
                         uint8_t capStyle) {
        if (capStyle == CAP_ROUND)
            RoundCap(out, P, T, t, R, d * 0.01, k, C);
        else
            BandCap(out, P, T, Rv, k, C);
    };
    // The cap vectors were zeroed above and are set only for requested caps, so a zero vector also
    // stands for no cap.
    if (!IsZero(w.capStart)) cap(P0, T0, Rv0, t0, R0, w.capStart, C0, firstStyle);
    if (!IsZero(w.capEnd)) cap(P1, T1, Rv1, t1, R1, w.capEnd, C1, lastStyle);
}

namespace {

// The geometry of one joint once its vectors are settled, as the body and the caps read it.
struct JointFrame {
    // End points after butt and square caps have pulled them in. The points in the work record
    // keep the full extent.
    TessPoint P0, P1, P2; // working points
    TessColor C0, C1, C2;
    // After step 10 of TessJoint, plus T points to the outer side of the turn and minus T to the
    // inner side. JointBody relies on this when it picks edges.
    TessPoint T0, Rv0, T1, Rv1, T1b, Rv1b, T2, Rv2; // T1b, Rv1b: the second segment at P1
    double t1 = 1, R1 = 0;
    // P1 + M is the outer corner of the core and P1 - M the inner one. Mf carries either corner on
    // to the fade edge.
    TessPoint M, Mf;
    uint8_t jointStyle = JOINT_MITER;
};

// The end cap of a joint, clipped where the whole segment on the other side swallows it.
void JointCap(TessVertexList& out, const JointPointRecord& middle, bool firstEnd, TessPoint P, TessPoint T, TessPoint Rv,
              double t, double R, TessPoint S, TessPoint k, const TessColor& C, uint8_t capStyle, TessPoint farCorner) {
    // The cap gets its own list so that clipping cuts the cap alone and not the triangles already
    // in out.
    TessVertexList cap;
    const TessColor clear = Transparent(C);
    if (capStyle == CAP_ROUND) {
        RoundCap(cap, P, T, t, R, S, k, C);
    } else {
        // The same outline as BandCap, but as separate triangles.
        Triangle(cap, P + T + Rv, clear, P + T + Rv + k, clear, P + T, C);
        Triangle(cap, P + T + Rv + k, clear, P + T, C, P - T - Rv + k, clear);
        Triangle(cap, P + T, C, P - T - Rv + k, clear, P - T, C);
        Triangle(cap, P - T - Rv + k, clear, P - T, C, P - T - Rv, clear);
    }
    // True when the segment this cap belongs to is the short one: for the first end, when the
    // following segment is the one kept whole.
    const bool otherKeptWhole = firstEnd ? !middle.keepPrecedingWhole : middle.keepPrecedingWhole;
    // Cutting is needed only if the kept segment's fade reaches past the cap as well. A round cap
    // is cut along the kept segment's inner core edge, from Dc to farCorner, the others along the
    // line from Dc to Df.
    if (middle.fadeDegenerate && middle.fadeFullyDegenerate && otherKeptWhole) {
        if (capStyle == CAP_ROUND)
            cap.ClipByLine(middle.Dc, farCorner, P - T * 2 - Rv + k);
        else
            cap.ClipByLine(middle.Dc, middle.Df, P - T - Rv + k);
    }
    out.Append(cap);
}

void JointBody(TessVertexList& out, const JointFrame& f, const JointPointRecord& middle, TessPoint S0, TessPoint S1) {
    // Both segments share this inner corner. When one is too short for the edges to meet at P1 -
    // M, the crossing Dc takes its place.
    const TessPoint inner = middle.coreDegenerate ? middle.Dc : f.P1 - f.M;
    const TessColor &C0 = f.C0, &C1 = f.C1, &C2 = f.C2;
    TessColor G = C1;
    if (middle.coreDegenerate || middle.fadeDegenerate) {
        // q runs from 0 at the kept segment's far end to 1 at P1, and its square root sets the
        // blend. With q = 0.25 and the first segment kept, s = 0.5 and G lies halfway between C0
        // and C1.
        double s = std::sqrt(middle.q);
        s = s > 0 ? std::min(s, 1.0) : 0;
        const auto mix = [](const TessColor& a, const TessColor& b, double u) {
            const auto m = [u](float x, float y) { return float((1 - u) * x + u * y); };
            return TessColor{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
        };
        G = middle.keepPrecedingWhole ? mix(C0, C1, s) : mix(C1, C2, std::clamp(1 - s, 0.0, 1.0));
    }
    const TessPoint &P0 = f.P0, &P1 = f.P1, &P2 = f.P2, &T0 = f.T0, &T1 = f.T1, &T1b = f.T1b, &T2 = f.T2;
    const TessPoint &Rv0 = f.Rv0, &Rv1 = f.Rv1, &Rv1b = f.Rv1b, &Rv2 = f.Rv2, &M = f.M, &Mf = f.Mf;
    const TessPoint Dc = middle.Dc;
    // TessJoint stores 0.0001 when the crossing falls before the kept segment's far end. There is
    // then no point on the edge to split at, and the core keeps its two plain halves.
    const bool fadeCut = middle.fadeDegenerate && middle.q > 0.0001;
    const auto firstHalf = [&] {
        Triangle(out, P0 + T0, C0, P1 + T1, C1, inner, C1);
        Triangle(out, inner, C1, P0 + T0, C0, P0 - T0, C0);
    };
    const auto secondHalf = [&] {
        Triangle(out, inner, C1, P1 + T1b, C1, P2 + T2, C2);
        Triangle(out, inner, C1, P2 + T2, C2, P2 - T2, C2);
    };
    // Core.
    if (middle.coreDegenerate) {
        // The short segment ends at Dc and gets one triangle. The kept one gets a second, since
        // its inner edge goes on to its far end.
        Triangle(out, P0 + T0, C0, P1 + T1, C1, Dc, C1);
        Triangle(out, Dc, C1, P1 + T1b, C1, P2 + T2, C2);
        if (middle.keepPrecedingWhole)
            Triangle(out, Dc, C1, P0 + T0, C0, P0 - T0, C0);
        else
            Triangle(out, Dc, C1, P2 + T2, C2, P2 - T2, C2);
    } else if (fadeCut && middle.keepPrecedingWhole) {
        // The kept first segment becomes a fan around P0 + T0 with an extra corner at Dc. The
        // inner fade starts there in colour G, so the core needs the same vertex and colour.
        secondHalf();
        Triangle(out, P0 + T0, C0, P1 + T1, C1, inner, C1);
        Triangle(out, P0 + T0, C0, Dc, G, inner, C1);
        Triangle(out, P0 + T0, C0, Dc, G, P0 - T0, C0);
    } else if (fadeCut) {
        // Mirror case: the fan stands on P2 + T2 and the first segment is drawn plainly.
        firstHalf();
        Triangle(out, P1 + T1b, C1, inner, C1, P2 + T2, C2);
        Triangle(out, inner, C1, P2 + T2, C2, Dc, G);
        Triangle(out, P2 - T2, C2, Dc, G, P2 + T2, C2);
    } else {
        firstHalf();
        secondHalf();
    }
    // Wedge.
    const TessColor clear0 = Transparent(C0), clear1 = Transparent(C1), clear2 = Transparent(C2);
    const double step = RoundStepAngle(f.t1, f.R1);
    if (f.jointStyle == JOINT_MITER) {
        // The first triangle fills the outer tip up to the miter point, the second the part back
        // to the inner corner. A bevel has only the second.
        Triangle(out, P1 + T1, C1, P1 + T1b, C1, P1 + M, C1);
        Triangle(out, P1 + T1, C1, P1 + T1b, C1, inner, C1);
    } else if (f.jointStyle == JOINT_BEVEL) {
        Triangle(out, P1 + T1, C1, P1 + T1b, C1, inner, C1);
    } else {
        EmitArcSpan(out, P1, C1, C1, T1, T1b, step, f.t1, 0, false, &inner);
    }
    // Inner fade.
    if (!middle.fadeDegenerate) {
        // Each segment's inner band runs from the shared corner to its far end, and both bands
        // meet on the line from inner to inner - Mf.
        Triangle(out, inner, C1, P0 - T0, C0, inner - Mf, clear1);
        Triangle(out, P0 - T0, C0, inner - Mf, clear1, P0 - T0 - Rv0, clear0);
        Triangle(out, inner, C1, P2 - T2, C2, inner - Mf, clear1);
        Triangle(out, P2 - T2, C2, inner - Mf, clear1, P2 - T2 - Rv2, clear2);
    } else {
        // Only the kept segment still has an inner band, running from Dc and Df to its far end.
        const bool keepFirst = middle.keepPrecedingWhole;
        const TessPoint keptCore = keepFirst ? P0 - T0 : P2 - T2;
        const TessPoint keptFade = keepFirst ? P0 - T0 - Rv0 : P2 - T2 - Rv2;
        const TessColor& keptColor = keepFirst ? C0 : C2;
        Triangle(out, Dc, G, keptCore, keptColor, middle.Df, clear1);
        Triangle(out, keptCore, keptColor, middle.Df, clear1, keptFade, Transparent(keptColor));
        if (!middle.coreDegenerate) {
            const TessPoint otherCore = keepFirst ? P2 - T2 : P0 - T0;
            const TessColor& otherColor = keepFirst ? C2 : C0;
            // Dc, H and the short segment's corner lie on one line, so the two triangles fill the
            // gap between inner, Dc and that corner, fading toward H.
            const TessPoint H = Midpoint(Dc, otherCore);
            Triangle(out, inner, C1, Dc, G, H, clear1);
            Triangle(out, inner, C1, otherCore, otherColor, H, clear1);
        }
    }
    // Outer fade; the two halves overlap at the joint by one step.
    Triangle(out, P1 + T1, C1, P0 + T0, C0, P1 + T1 + Rv1 + S0, clear1);
    Triangle(out, P0 + T0, C0, P1 + T1 + Rv1 + S0, clear1, P0 + T0 + Rv0, clear0);
    Triangle(out, P1 + T1b, C1, P2 + T2, C2, P1 + T1b + Rv1b - S1, clear1);
    Triangle(out, P2 + T2, C2, P1 + T1b + Rv1b - S1, clear1, P2 + T2 + Rv2, clear2);
    // Wedge fade.
    if (f.jointStyle == JOINT_MITER) {
        // Two quads share the edge from the miter point to its fade corner. Their far corners
        // include the S0 and S1 steps, so they meet the outer bands exactly.
        Triangle(out, P1 + M, C1, P1 + T1b, C1, P1 + M + Mf, clear1);
        Triangle(out, P1 + T1b, C1, P1 + M + Mf, clear1, P1 + T1b + Rv1b - S1, clear1);
        Triangle(out, P1 + M, C1, P1 + T1, C1, P1 + M + Mf, clear1);
        Triangle(out, P1 + T1, C1, P1 + M + Mf, clear1, P1 + T1 + Rv1 + S0, clear1);
    } else if (f.jointStyle == JOINT_BEVEL) {
        Triangle(out, P1 + T1, C1, P1 + T1b, C1, P1 + T1 + Rv1 + S0, clear1);
        Triangle(out, P1 + T1b, C1, P1 + T1 + Rv1 + S0, clear1, P1 + T1b + Rv1b - S1, clear1);
    } else {
        EmitArcSpan(out, P1, C1, clear1, T1, T1b, step, f.t1, f.t1 + f.R1, false, nullptr);
    }
}

} // namespace

// Expects P0 to P2 with colours and weights filled in, and appends to w.out. It may lengthen P0
// and P2 for square caps, shift the record, and set keepCapFade in the caller's style.
int32_t TessJoint(JointWorkRecord& w, StrokeStyle& style, bool capFirst, bool capLast) {
    const uint8_t capStyle = CapStyleOf(style);
    const uint8_t plainCap = style.jointStyle == JOINT_ROUND ? CAP_ROUND : CAP_BUTT;
    // 1. Thin joints are two plain segments.
    if (w.W1 + (style.scaleFade ? style.fadeFactor : 0) < kThinLine) {
        TessSegment(w, style, capFirst, false, plainCap);
        w.Shift();
        StrokeStyle second = style;
        // A copy, so the caller's cap code survives. The plain cap belongs to the joint end at P1,
        // while the real cap style is passed for P2.
        second.capCode = plainCap;
        TessSegment(w, second, false, capLast, capStyle);
        return 0;
    }
    // 2-3. Colours and thicknesses.
    JointFrame f;
    f.C0 = w.C0, f.C1 = w.C1, f.C2 = w.C2;
    // Only the frame's copies are faded. Step 13 may still hand w to TessSegment, which applies
    // the weight itself and would otherwise fade twice.
    ScaleAlpha(f.C0, w.W0);
    ScaleAlpha(f.C1, w.W1);
    ScaleAlpha(f.C2, w.W2);
    double t0, R0, t1, R1, t2, R2;
    ScaledThickness(w.W0, style, t0, R0);
    ScaledThickness(w.W1, style, t1, R1);
    ScaledThickness(w.W2, style, t2, R2);
    f.t1 = t1, f.R1 = R1;
    const double capScale = CapScale(style);
    // 4-5. Ends.
    const TessPoint d1 = Normalized(w.P1 - w.P0), d2 = Normalized(w.P2 - w.P1);
    w.capStart = w.capEnd = TessPoint{};
    JointPointRecord* rec = w.records;
    FillRecord(rec[0], capStyle, t0, R0, Perpendicular(d1) * t0, Perpendicular(d1) * R0, d1);
    FillRecord(rec[1], JOINT_MITER, t1, R1, {}, {}, {});
    FillRecord(rec[2], capStyle, t2, R2, {}, {}, {});
    if (capFirst) {
        if (capStyle == CAP_SQUARE) w.P0 = w.P0 - d1 * (t0 + R0);
        w.capStart = -d1 * capScale;
    }
    if (capLast) {
        if (capStyle == CAP_SQUARE) w.P2 = w.P2 + d2 * (t2 + R2);
        w.capEnd = d2 * capScale;
        rec[2].S = d2;
    }
    // 6-7. Working points and vectors.
    f.P0 = MovesInward(capStyle) ? w.P0 - w.capStart : w.P0;
    f.P1 = w.P1;
    f.P2 = MovesInward(capStyle) ? w.P2 - w.capEnd : w.P2;
    const TessPoint n1 = Perpendicular(Normalized(f.P1 - f.P0)), n2 = Perpendicular(Normalized(f.P2 - f.P1));
    f.T0 = n1 * t0, f.Rv0 = n1 * R0, f.T1 = n1 * t1, f.Rv1 = n1 * R1;
    f.T1b = n2 * t1, f.Rv1b = n2 * R1, f.T2 = n2 * t2, f.Rv2 = n2 * R2;
    rec[1].S = d2;
    // 8-9. Interior angle and step vectors.
    const double c = -Dot(Normalized(f.P1 - f.P0), Normalized(f.P2 - f.P1));
    // c is -1 for a straight line, 0 for a right angle and 1 for a line that turns back. The steps
    // shrink to a hundredth for round joints, for bevels with an interior angle above 90 degrees,
    // and for other joints with round caps.
    const bool smallSteps = style.jointStyle == JOINT_ROUND || (style.jointStyle == JOINT_BEVEL && c < 0) ||
                            (style.jointStyle != JOINT_BEVEL && capStyle == CAP_ROUND);
    // Runs after all three S vectors are set, or a late one would keep its full length.
    if (smallSteps)
        for (JointPointRecord& r : w.records) r.S = r.S * 0.01;
    // 10. Core vectors point away from the other segment; fade vectors follow their signs.
    if (Dot(f.T0, f.P1 - f.P2) < 0) f.T0 = -f.T0, f.T1 = -f.T1;
    // For (0,0), (10,0), (10,10) and t = 2 this gives T1 = (0,-2) and T1b = (2,0). The miter point
    // is then (12,-2) and the inner corner (8,2).
    if (Dot(f.T1b, f.P1 - f.P0) < 0) f.T1b = -f.T1b, f.T2 = -f.T2;
    f.Rv0 = SignsOf(f.Rv0, f.T0), f.Rv1 = SignsOf(f.Rv1, f.T1);
    f.Rv1b = SignsOf(f.Rv1b, f.T1b), f.Rv2 = SignsOf(f.Rv2, f.T2);
    // 11. Miter point.
    TessPoint crossing;
    double ua = 0, ub = 0;
    const bool parallel =
        IntersectLines(f.P0 + f.T0, f.P1 + f.T1, f.P2 + f.T2, f.P1 + f.T1b, crossing, ua, ub) == CROSSING_PARALLEL;
    if (!parallel) {
        f.M = crossing - f.P1;
        // The fade corner lies on the same ray as the core corner: M = (2,-2), t1 = 2 and R1 = 1
        // give Mf = (1,-1).
        f.Mf = t1 != 0 ? f.M * (R1 / t1) : TessPoint{};
    } else {
        f.M = f.T1b, f.Mf = f.Rv1b;
    }
    // 12. Degeneration tests on the inner side.
    TessPoint XA, XB, XC, XD;
    double uC = 0, uD = 0, unused = 0;
    // A asks whether the first segment's inner fade edge runs into the far end of the second,
    // meaning the second is too short. B asks the reverse, and C and D repeat both for the core
    // edges.
    const bool hitA = IntersectLines(f.P0 - f.T0 - f.Rv0, f.P1 - f.T1 - f.Rv1, f.P2 + f.T2 + f.Rv2,
                                     f.P2 - f.T2 - f.Rv2, XA, unused, unused) == CROSSING_WITHIN_BOTH;
    const bool hitB = IntersectLines(f.P2 - f.T2 - f.Rv2, f.P1 - f.T1b - f.Rv1b, f.P0 + f.T0 + f.Rv0,
                                     f.P0 - f.T0 - f.Rv0, XB, unused, unused) == CROSSING_WITHIN_BOTH;
    const bool hitC =
        IntersectLines(f.P2 + f.T2, f.P2 - f.T2, f.P0 - f.T0, f.P1 - f.T1, XC, unused, uC) == CROSSING_WITHIN_BOTH;
    const bool hitD =
        IntersectLines(f.P0 + f.T0, f.P0 - f.T0, f.P2 - f.T2, f.P1 - f.T1b, XD, unused, uD) == CROSSING_WITHIN_BOTH;
    // 13. A line that turns straight back is one segment.
    if (std::fabs(c - 1) < kTessEpsilon) {
        // The two segments lie on top of each other, so one is drawn: the first if the second ends
        // alongside it, otherwise the second. The flag is set in the caller's style and stays set
        // for later joints drawn with it.
        style.keepCapFade = true;
        if (hitC) {
            TessSegment(w, style, true, capLast, plainCap);
        } else {
            w.Shift();
            StrokeStyle second = style;
            second.capCode = plainCap;
            TessSegment(w, second, true, capLast, capStyle);
        }
        return 0;
    }
    JointPointRecord& middle = rec[1];
    // 14. Fade degeneration.
    if ((hitA || hitB) && SameSide(f.P2 - f.T2 - f.Rv2, f.P1 - f.T1b - f.Rv1b, f.P0 - f.T0 - f.Rv0, f.P1 - f.T1 - f.Rv1)) {
        middle.fadeDegenerate = true;
        middle.keepPrecedingWhole = hitA;
        middle.Dc = hitA ? XC : XD;
        middle.Df = hitA ? XA : XB;
        middle.q = hitA ? uC : uD;
        // A negative q puts the crossing beyond the kept segment's far end. The small positive
        // value makes JointBody skip the split at Dc.
        if (middle.q < 0) middle.q = 0.0001;
        const bool outward = capStyle == CAP_ROUND || capStyle == CAP_OUTSET;
        // Round and outset caps reach past the end point by the cap vector, so the test is
        // repeated with the end moved out that far. If the edges still cross, JointCap has to clip
        // the cap.
        const TessPoint E0 = outward ? w.P0 + w.capStart : w.P0, E2 = outward ? w.P2 + w.capEnd : w.P2;
        TessPoint full;
        const int32_t code = hitA ? IntersectLines(E2 + f.T2 + f.Rv2, E2 - f.T2, E0 - f.T0 - f.Rv0, f.P1 - f.T1 - f.Rv1,
                                                   full, unused, unused)
                                  : IntersectLines(E0 + f.T0 + f.Rv0, E0 - f.T0, E2 - f.T2 - f.Rv2,
                                                   f.P1 - f.T1b - f.Rv1b, full, unused, unused);
        if (code == CROSSING_WITHIN_BOTH) {
            middle.fadeFullyDegenerate = true;
            middle.Df = full;
        }
    }
    // 15. Core degeneration.
    if (hitC || hitD) {
        // Comes after the fade test because its choice of kept segment, Dc and q must win. Df
        // stays as the fade test left it.
        middle.coreDegenerate = true;
        middle.keepPrecedingWhole = hitC;
        middle.Dc = hitC ? XC : XD;
        middle.q = hitC ? uC : uD;
    }
    // 16. Joint style; nearly straight lines use the plain perpendicular.
    f.jointStyle = style.jointStyle;
    // Below an interior angle of about 11.65 degrees the miter tip would lie nearly ten times t or
    // more away from P1.
    if (f.jointStyle == JOINT_MITER && c >= 0.979386) f.jointStyle = JOINT_BEVEL;
    if (parallel || c < -0.9999) {
        // On a nearly straight line the sign tests of step 10 work on values close to 0 and may
        // pick different sides for the two segments. Here the second is brought to the side of the
        // first, and the miter shrinks to the perpendicular.
        if (!SameSide(f.Rv1b, f.Rv0, {}, f.P0 - f.P1)) f.Rv1b = -f.Rv1b;
        f.T1b = SignsOf(f.T1b, f.Rv1b);
        f.M = f.T1b, f.Mf = f.Rv1b;
        f.T1 = SignsOf(f.T1, f.M), f.Rv1 = SignsOf(f.Rv1, f.M);
        f.jointStyle = JOINT_MITER;
    }
    middle.style = f.jointStyle;
    middle.T = f.T1b, middle.Rv = f.Rv1b, middle.T1 = f.T1, middle.Rv1 = f.Rv1, middle.M = f.M, middle.Mf = f.Mf;
    // 17. The last end's vectors on the direction from P1 to P2.
    const TessPoint n3 = Perpendicular(Normalized(w.P2 - f.P1));
    // A fresh perpendicular has no agreed side, so it is turned to the side of Rv1b again. This
    // must come before the caps and the body, which both read T2 and Rv2.
    f.T2 = n3 * t2, f.Rv2 = n3 * R2;
    if (!SameSide(f.Rv2, f.Rv1b, {}, w.P2 - f.P1)) f.Rv2 = -f.Rv2;
    f.T2 = SignsOf(f.T2, f.Rv2);
    rec[2].T = f.T2, rec[2].Rv = f.Rv2, rec[2].t = t2, rec[2].R = R2, rec[2].style = capStyle;
    rec[0].T = f.T0, rec[0].Rv = f.Rv0;
    // 18. Caps, then the body.
    if (!IsZero(w.capStart))
        JointCap(w.out, middle, true, f.P0, f.T0, f.Rv0, t0, R0, rec[0].S, w.capStart, f.C0, capStyle, f.P2 - f.T2);
    if (!IsZero(w.capEnd))
        JointCap(w.out, middle, false, f.P2, f.T2, f.Rv2, t2, R2, rec[2].S, w.capEnd, f.C2, capStyle, f.P0 - f.T0);
    JointBody(w.out, f, middle, rec[0].S, rec[1].S);
    return 1;
}
