// The tessellator's entry: run cutting by joint classes, and the two run builders.
#include "graphics/polylines/PolylineTessellator.h"

#include <initializer_list>

#include "graphics/polylines/PolylineJoints.h"
#include "graphics/polylines/TessVertexList.h"

namespace {

const double kCos10 = 0.98480775301220802;
const double kCos15 = 0.96592582628906831;
const double kCos25 = 0.90630778703664994;

// Point i of a run with its colour and weight, honouring one colour and one weight.
struct RunPoints {
    // With oneColor or oneWeight set, the matching array is read at index 0 only and may hold a
    // single entry.
    const TessPoint* points;
    const TessColor* colors;
    const double* weights;
    const StrokeRunFlags& flags;

    const TessColor& Color(int32_t i) const { return colors[flags.oneColor ? 0 : i]; }
    double Weight(int32_t i) const { return weights[flags.oneWeight ? 0 : i]; }
    // The midpoint of points i and i + 1 with averaged colour and weight.
    void Middle(int32_t i, TessPoint& p, TessColor& c, double& w) const {
        p = Midpoint(points[i], points[i + 1]);
        c = AverageColor(Color(i), Color(i + 1));
        w = (Weight(i) + Weight(i + 1)) / 2;
    }
};

// Triangles are collected only when collectOnly is set and a list is given; otherwise each part is
// drawn at once. Outlines are drawn in both cases, after all parts.
void Output(const StrokeStyle& style, std::initializer_list<const TessVertexList*> parts) {
    StrokeOutput* output = style.output;
    for (const TessVertexList* part : parts) {
        if (output && output->collectOnly && output->vertexList)
            output->vertexList->Append(*part);
        else
            part->Draw();
    }
    if (output && output->outlineTriangles)
        for (const TessVertexList* part : parts) part->DrawTriangleOutlines();
}

void Thickness(double weight, const StrokeStyle& style, double& t, double& R) { ScaledThickness(weight, style, t, R); }

} // namespace

// c is the cosine of the turn, m the mean length of the two segments and w the weight. A 12 degree
// turn is smooth at weight 3. At weight 10 it is smooth with m = 6, because the segments are
// shorter than the line is wide, but not with m = 20.
bool IsSmoothJoint(double c, double m, double w) {
    return (w < 7 && c > kCos15) || c > kCos10 || (m < w && c > kCos25);
}

// Smooth points get one cross-section each instead of joint geometry, in three strips: the core
// and a fade band on either side. The stretches before the first section and after the last are
// drawn by TessSegment, which also adds the caps.
void TessStripRun(const TessPoint* points, const TessColor* colors, const double* weights, int32_t n,
                  StrokeStyle& style, const StrokeRunFlags& flags) {
    if (n < 2) return;
    const RunPoints run{points, colors, weights, flags};
    TessVertexList core, fadeA, fadeB;
    core.mode = fadeA.mode = fadeB.mode = TessVertexList::MODE_STRIP;
    const auto band = [&](TessPoint P, TessPoint incoming, const TessColor& C, double weight) {
        double t, R;
        Thickness(weight, style, t, R);
        // The section stands square to the incoming segment alone; the next direction is ignored,
        // which is close enough for the small turns sent here.
        const TessPoint N = Perpendicular(Normalized(incoming));
        const TessPoint T = N * t, Rv = N * R;
        core.Push(P + T, C, false);
        core.Push(P - T, C, false);
        fadeA.Push(P + T, C, false);
        fadeA.Push(P + T + Rv, C, true);
        fadeB.Push(P - T, C, false);
        fadeB.Push(P - T - Rv, C, true);
    };
    for (int32_t i = 1; i <= n - 2; ++i) band(points[i], points[i] - points[i - 1], run.Color(i), run.Weight(i));
    TessPoint M;
    TessColor CM;
    double WM;
    run.Middle(n - 2, M, CM, WM);
    // The last section sits at the middle of the last segment, where a following run begins. Its
    // colour and weight are averages, so both runs agree there.
    band(M, points[n - 1] - points[n - 2], CM, WM);

    JointWorkRecord start;
    // The first section is at points[1]. The piece before it starts at the first point, or at the
    // middle of the first segment when another run ends there.
    if (flags.startsMidSegment) {
        run.Middle(0, start.P0, start.C0, start.W0);
    } else {
        start.P0 = points[0], start.C0 = run.Color(0), start.W0 = run.Weight(0);
    }
    start.P1 = points[1], start.C1 = run.Color(1), start.W1 = run.Weight(1);
    TessSegment(start, style, !flags.skipFirstCap, false, kStrokeCapStyle);
    JointWorkRecord end;
    if (!flags.endsMidSegment) {
        end.P0 = M, end.C0 = CM, end.W0 = WM;
        end.P1 = points[n - 1], end.C1 = run.Color(n - 1), end.W1 = run.Weight(n - 1);
        TessSegment(end, style, false, !flags.skipLastCap, kStrokeCapStyle);
    }
    Output(style, {&core, &fadeA, &fadeB, &start.out, &end.out});
}

// Each inner point gets a joint reaching from the middle of the segment before it to the middle of
// the one after. Neighbouring joints thus meet at the same point with the same colour and weight.
void TessCornerRun(const TessPoint* points, const TessColor* colors, const double* weights, int32_t n,
                   StrokeStyle& style, const StrokeRunFlags& flags) {
    if (n < 2) return;
    const RunPoints run{points, colors, weights, flags};
    TessVertexList out;
    if (n == 2) {
        JointWorkRecord work;
        work.P0 = points[0], work.C0 = run.Color(0), work.W0 = run.Weight(0);
        work.P1 = points[1], work.C1 = run.Color(1), work.W1 = run.Weight(1);
        TessSegment(work, style, !flags.skipFirstCap, !flags.skipLastCap, kStrokeCapStyle);
        out.Append(work.out);
    } else {
        TessPoint prev = points[0];
        TessColor prevColor = run.Color(0);
        double prevWeight = run.Weight(0);
        if (flags.startsMidSegment) run.Middle(0, prev, prevColor, prevWeight);
        for (int32_t i = 1; i <= n - 2; ++i) {
            // A fresh record for each joint, so no flags, cap vectors or triangles carry over.
            JointWorkRecord work;
            work.P0 = prev, work.C0 = prevColor, work.W0 = prevWeight;
            work.P1 = points[i], work.C1 = run.Color(i), work.W1 = run.Weight(i);
            if (i == n - 2 && !flags.endsMidSegment) {
                work.P2 = points[i + 1], work.C2 = run.Color(i + 1), work.W2 = run.Weight(i + 1);
            } else {
                run.Middle(i, work.P2, work.C2, work.W2);
            }
            // Saved before TessJoint, which may lengthen or align the points in the record.
            prev = work.P2, prevColor = work.C2, prevWeight = work.W2;
            TessJoint(work, style, i == 1 && !flags.skipFirstCap, i == n - 2 && !flags.skipLastCap);
            out.Append(work.out);
        }
    }
    Output(style, {&out});
}

void TessPolyline(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                  const StrokeStyle* styleIn, const StrokeRunFlags* flagsIn) {
    // Working copies: the cap code is reduced below, and TessJoint may set keepCapFade, without
    // the caller's style changing.
    StrokeStyle style = styleIn ? *styleIn : StrokeStyle();
    StrokeRunFlags flags = flagsIn ? *flagsIn : StrokeRunFlags();
    if (style.capCode >= 10) {
        // A code of 31 gives tens 30, so both caps are skipped and shape 1 remains; 12 skips only
        // the last cap and leaves shape 2.
        const int tens = style.capCode / 10 * 10;
        if (tens == 10 || tens == 30) flags.skipLastCap = true;
        if (tens == 20 || tens == 30) flags.skipFirstCap = true;
        style.capCode = uint8_t(style.capCode - tens);
    }
    if (count < 2 || !points || !colors || !weights) return;
    // A uniformly thin line needs no sorting into runs, because TessJoint draws its joints as
    // plain segments.
    if (flags.oneWeight && weights[0] < kThinLine) {
        TessCornerRun(points, colors, weights, count, style, flags);
        return;
    }
    const int32_t last = count - 1;
    const bool callerSkipFirst = flags.skipFirstCap, callerSkipLast = flags.skipLastCap;
    enum RunKind { SMOOTH_IN_WALK, CORNER_IN_WALK, AFTER_WALK };
    // Draws points s to e inclusive. A run that does not touch an end of the whole line starts or
    // stops mid-segment and has no cap there.
    const auto emit = [&](bool smooth, int32_t s, int32_t e, RunKind kind) {
        StrokeRunFlags runFlags = flags;
        runFlags.startsMidSegment = s != 0;
        runFlags.endsMidSegment = kind == SMOOTH_IN_WALK ? true : e != last;
        runFlags.skipFirstCap = callerSkipFirst || s != 0;
        runFlags.skipLastCap = kind == SMOOTH_IN_WALK ? true
                               : kind == CORNER_IN_WALK ? callerSkipLast || e != last
                                                        : callerSkipLast;
        // A single shared colour or weight must not be offset by s, since the array may have no
        // further entries.
        const TessColor* runColors = flags.oneColor ? colors : colors + s;
        const double* runWeights = flags.oneWeight ? weights : weights + s;
        if (smooth)
            TessStripRun(points + s, runColors, runWeights, e - s + 1, style, runFlags);
        else
            TessCornerRun(points + s, runColors, runWeights, e - s + 1, style, runFlags);
    };
    if (count < 3) {
        emit(false, 0, 1, AFTER_WALK);
        return;
    }
    // Example with points 0 to 6 and smooth joints at 3 and 4: a corner run 0 to 3, a smooth run 2
    // to 5, then a corner run 4 to 6. Neighbouring runs share one segment and meet at its middle.
    // a and b hold where the latest smooth and corner stretches began.
    int32_t a = 0, b = 0;
    bool open = false;
    for (int32_t i = 1; i < last; ++i) {
        TessPoint d1 = points[i] - points[i - 1], d2 = points[i + 1] - points[i];
        double l1 = Length(d1), l2 = Length(d2);
        if (flags.segmentLengths) {
            // Entry i is the length of the segment ending at point i, as CurvePointBuffer stores
            // it. Very short vectors are left undivided to avoid dividing by almost zero.
            l1 = flags.segmentLengths[i], l2 = flags.segmentLengths[i + 1];
            if (l1 > kTessEpsilon) d1 = d1 * (1 / l1);
            if (l2 > kTessEpsilon) d2 = d2 * (1 / l2);
        } else {
            d1 = Normalized(d1), d2 = Normalized(d2);
        }
        const double m = (l1 + l2) / 2;
        const double w = flags.oneWeight ? weights[0] : weights[i];
        const double c = Dot(d1, d2);
        const bool smooth = IsSmoothJoint(c, m, w);
        if (smooth && !open) {
            a = i == 1 ? 0 : i;
            // With i = 1 there is no corner joint before the smooth stretch, so nothing is emitted
            // and the smooth run takes the line's start.
            if (i > 1) emit(false, b == 0 ? 0 : b - 1, a, CORNER_IN_WALK);
            open = true;
        } else if (!smooth && open) {
            emit(true, a == 0 ? 0 : a - 1, i, SMOOTH_IN_WALK);
            b = i;
            open = false;
        }
    }
    if (open)
        emit(true, a == 0 ? 0 : a - 1, last, AFTER_WALK);
    else
        emit(false, b == 0 ? 0 : b - 1, last, AFTER_WALK);
}

void TessPolyline(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                  const StrokeStyle* style) {
    TessPolyline(points, colors, weights, count, style, nullptr);
}

void TessPolyline(const TessPoint* points, const TessColor& color, double weight, int32_t count,
                  const StrokeStyle* style) {
    // Colour and weight are passed as arrays of one entry, so both flags must be set or the run
    // builders would read past them.
    StrokeRunFlags flags;
    flags.oneColor = flags.oneWeight = true;
    TessPolyline(points, &color, &weight, count, style, &flags);
}
