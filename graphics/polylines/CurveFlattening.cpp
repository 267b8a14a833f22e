// Adaptive subdivision of cubic curves, gradients along a line, and the chain entry.
#include "graphics/polylines/CurveFlattening.h"

#include <cmath>
#include <numbers>

#include "graphics/polylines/PolylineTessellator.h"

namespace {

// Squared, in the units of the control points, so points up to 1 unit off the chord count as flat.
constexpr double kDistanceToleranceSquare = 1.0;
// 15 degrees in radians.
constexpr double kAngleTolerance = 0.2617993877991494;
constexpr double kAngleToleranceEpsilon = 0.01;
constexpr double kCuspLimit = 5.0;
constexpr double kCollinearityEpsilon = 1e-30;
constexpr int kMaxDepth = 32;

double DistanceSquare(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// Difference of two directions folded into 0..pi.
double Turn(double a, double b) {
    // Directions 3.0 and -3.0 differ by 6.0, but the real turn is 2 * pi - 6.0, about 0.28.
    double d = std::fabs(a - b);
    return d >= std::numbers::pi ? 2 * std::numbers::pi - d : d;
}

// Null colour and weight 0 make the point inherit both from the point before it.
void Add(CurvePointBuffer& buffer, double x, double y) { buffer.AddPoint({x, y}, nullptr, 0); }

// Halves the curve until a piece is flat enough in distance and in angle, then adds one or two of
// its inner control points, or none when they lie within a straight chord. The end points are not
// added here; TessBezierChain does that.
void Subdivide(CurvePointBuffer& out, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, int depth) {
    if (depth > kMaxDepth) return;
    const double x12 = (x1 + x2) / 2, y12 = (y1 + y2) / 2;
    const double x23 = (x2 + x3) / 2, y23 = (y2 + y3) / 2;
    const double x34 = (x3 + x4) / 2, y34 = (y3 + y4) / 2;
    const double x123 = (x12 + x23) / 2, y123 = (y12 + y23) / 2;
    const double x234 = (x23 + x34) / 2, y234 = (y23 + y34) / 2;
    // The curve's own point at its middle, where the two halves meet.
    const double x1234 = (x123 + x234) / 2, y1234 = (y123 + y234) / 2;

    const double dx = x4 - x1, dy = y4 - y1;
    // Cross products with the chord, so each is the point's distance from the chord times the
    // chord's length. That is why the tests below compare squares with the tolerance times the
    // squared length: over a chord of 10, a point 0.5 off gives 5, and 25 <= 100 passes.
    double d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
    double d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
    const double chord = dx * dx + dy * dy;
    const bool angleTest = kAngleTolerance >= kAngleToleranceEpsilon;
    // Bit 1 stands for the second control point and bit 0 for the third, so 3 means that both are
    // off the chord.
    switch ((int(d2 > kCollinearityEpsilon) << 1) + int(d3 > kCollinearityEpsilon)) {
    case 0: {
        // All four points on a line (or the ends coincide).
        if (chord == 0) {
            // Without a chord to measure against, each inner point is measured from its
            // neighbouring end.
            d2 = DistanceSquare(x1, y1, x2, y2);
            d3 = DistanceSquare(x4, y4, x3, y3);
        } else {
            const double k = 1 / chord;
            // Positions along the chord as fractions, 0 at the first end and 1 at the last.
            d2 = k * ((x2 - x1) * dx + (y2 - y1) * dy);
            d3 = k * ((x3 - x1) * dx + (y3 - y1) * dy);
            if (d2 > 0 && d2 < 1 && d3 > 0 && d3 < 1) return; // both inner points inside the chord
            // Distance to the nearest point of the chord: an end when the fraction falls outside
            // 0..1, otherwise the foot on the chord.
            const auto offChord = [&](double d, double x, double y) {
                if (d <= 0) return DistanceSquare(x, y, x1, y1);
                if (d >= 1) return DistanceSquare(x, y, x4, y4);
                return DistanceSquare(x, y, x1 + d * dx, y1 + d * dy);
            };
            d2 = offChord(d2, x2, y2);
            d3 = offChord(d3, x3, y3);
        }
        if (d2 > d3) {
            if (d2 < kDistanceToleranceSquare) return Add(out, x2, y2);
        } else if (d3 < kDistanceToleranceSquare) {
            return Add(out, x3, y3);
        }
        break;
    }
    case 1: // the third control point off the chord
        if (d3 * d3 <= kDistanceToleranceSquare * chord) {
            if (!angleTest) return Add(out, x23, y23);
            // The bend at the third point, between the middle and the last leg. A piece that is
            // close to its chord but bends too much is still halved.
            const double turn = Turn(std::atan2(y4 - y3, x4 - x3), std::atan2(y3 - y2, x3 - x2));
            if (turn < kAngleTolerance) {
                Add(out, x2, y2);
                return Add(out, x3, y3);
            }
            if (turn > kCuspLimit) return Add(out, x3, y3);
        }
        break;
    case 2: // the second control point off the chord
        if (d2 * d2 <= kDistanceToleranceSquare * chord) {
            if (!angleTest) return Add(out, x23, y23);
            const double turn = Turn(std::atan2(y3 - y2, x3 - x2), std::atan2(y2 - y1, x2 - x1));
            if (turn < kAngleTolerance) {
                Add(out, x2, y2);
                return Add(out, x3, y3);
            }
            if (turn > kCuspLimit) return Add(out, x2, y2);
        }
        break;
    default:
        if ((d2 + d3) * (d2 + d3) <= kDistanceToleranceSquare * chord) {
            if (!angleTest) return Add(out, x23, y23);
            const double middle = std::atan2(y3 - y2, x3 - x2);
            const double turn1 = Turn(middle, std::atan2(y2 - y1, x2 - x1));
            const double turn2 = Turn(std::atan2(y4 - y3, x4 - x3), middle);
            if (turn1 + turn2 < kAngleTolerance) return Add(out, x23, y23);
            if (turn1 > kCuspLimit) return Add(out, x2, y2);
            if (turn2 > kCuspLimit) return Add(out, x3, y3);
        }
        break;
    }
    // The first half must go first, since points are appended in the order of the curve.
    Subdivide(out, x1, y1, x12, y12, x123, y123, x1234, y1234, depth + 1);
    Subdivide(out, x1234, y1234, x234, y234, x34, y34, x4, y4, depth + 1);
}

bool ColorKind(uint8_t kind) { return kind == LineGradient::COLOR_WITH_ALPHA || kind == LineGradient::COLOR; }
bool AlphaKind(uint8_t kind) { return kind == LineGradient::COLOR_WITH_ALPHA || kind == LineGradient::ALPHA; }
bool WeightKind(uint8_t kind) { return kind == LineGradient::WEIGHT; }

// The stops around a position for one channel, searched from the previous point's stop.
struct StopCursor {
    // `at` only moves forward, so positions must be passed in rising order and the stops must be
    // sorted by position.
    bool (*matches)(uint8_t);
    int64_t at = -1;

    // False when the gradient has no stop of this channel.
    bool Find(const std::vector<LineGradient::Stop>& stops, double f, size_t& previous, size_t& next) {
        if (at < 0) {
            for (size_t i = 0; i < stops.size() && at < 0; ++i)
                if (matches(stops[i].kind)) at = int64_t(i);
            if (at < 0) return false;
        }
        for (size_t i = size_t(at); i < stops.size(); ++i) {
            if (matches(stops[i].kind) && stops[i].position >= f) {
                at = int64_t(i);
                break;
            }
        }
        // Before the first stop of the channel, both results stay on that stop, and its value
        // holds.
        next = size_t(at);
        previous = next;
        for (int64_t i = at; i >= 0; --i) {
            if (matches(stops[size_t(i)].kind) && stops[size_t(i)].position <= f) {
                previous = size_t(i);
                break;
            }
        }
        return true;
    }
};

} // namespace

void CurvePointBuffer::AddPoint(TessPoint point, const TessColor* color, double weight) {
    // A repeat of the last point is dropped together with its colour and weight, which lets curves
    // share an end point without a segment of length 0.
    if (count > 0 && points.back().x == point.x && points.back().y == point.y) return;
    if (count > 0) {
        const double length = Length(point - points.back());
        lengths.push_back(length);
        totalLength += length;
    } else {
        // Each length belongs to the segment ending at its point, so the first is 0 and the arrays
        // keep equal sizes.
        lengths.push_back(0);
    }
    points.push_back(point);
    // count still holds the old number of points here, so 0 means there is no previous colour or
    // weight to inherit; it must be raised last.
    colors.push_back(color ? *color : count > 0 ? colors.back() : TessColor{0, 0, 0, 1});
    weights.push_back(weight != 0 ? weight : count > 0 ? weights.back() : 1.0);
    ++count;
}

void FlattenBezier(CurvePointBuffer& buffer, const TessPoint* c) {
    Subdivide(buffer, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, 0);
}

void ApplyGradient(CurvePointBuffer& buffer, const LineGradient& g) {
    StopCursor colorStops{ColorKind}, alphaStops{AlphaKind}, weightStops{WeightKind};
    double travelled = 0;
    for (int32_t i = 0; i < buffer.count; ++i) {
        travelled += buffer.lengths[size_t(i)];
        // Unit 0 measures positions as a share of the total length, other units as distance. With
        // lengths 0, 30 and 10 the second point lies at 0.75 or at 30. A line without length uses
        // 0.
        const double f = g.unit == 0 ? (buffer.totalLength > 0 ? travelled / buffer.totalLength : 0) : travelled;
        size_t p, n;
        TessColor& color = buffer.colors[size_t(i)];
        if (colorStops.Find(g.stops, f, p, n)) {
            const auto &a = g.stops[p].color, &b = g.stops[n].color;
            double s = 0;
            if (p != n && g.stops[n].position != g.stops[p].position)
                s = std::fmin(std::fmax((f - g.stops[p].position) / (g.stops[n].position - g.stops[p].position), 0.0), 1.0);
            const auto mix = [s](float x, float y) { return float(x + (y - x) * s); };
            color = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
        }
        const auto interpolate = [&](size_t a, size_t b, double va, double vb) {
            if (a == b || g.stops[b].position == g.stops[a].position) return va;
            return va + (vb - va) * (f - g.stops[a].position) / (g.stops[b].position - g.stops[a].position);
        };
        // Runs after the colour step, which also writes alpha, so the alpha stops have the last
        // word.
        if (alphaStops.Find(g.stops, f, p, n))
            color.a = float(interpolate(p, n, g.stops[p].color.a, g.stops[n].color.a));
        if (weightStops.Find(g.stops, f, p, n))
            buffer.weights[size_t(i)] = interpolate(p, n, g.stops[p].weight, g.stops[n].weight);
    }
}

void TessBezierChain(const TessPoint* controlPoints, const LineGradient* gradient, int32_t count,
                     const CurveSettings* settings, CurveBufferRecord* record) {
    // Points recorded by earlier calls come first, so the new curves continue that line and the
    // gradient runs over all of it.
    CurvePointBuffer buffer = record ? record->buffer : CurvePointBuffer();
    // Neighbouring curves share an end point, hence the step of 3: 7 points make two curves.
    // Leftover points that do not complete a curve are ignored.
    for (int32_t first = 0; first + 4 <= count; first += 3) {
        buffer.AddPoint(controlPoints[first], nullptr, 0);
        FlattenBezier(buffer, controlPoints + first);
        buffer.AddPoint(controlPoints[first + 3], nullptr, 0);
    }
    if (gradient) ApplyGradient(buffer, *gradient);
    if (!(record && record->doNotDraw) && buffer.count > 0) {
        StrokeStyle bevel;
        bevel.jointStyle = JOINT_BEVEL;
        const StrokeStyle* style = settings && settings->style ? settings->style : &bevel;
        StrokeRunFlags flags;
        // Points into the buffer, so the buffer may be moved into the record only after drawing.
        flags.segmentLengths = buffer.lengths.data();
        TessPolyline(buffer.points.data(), buffer.colors.data(), buffer.weights.data(), buffer.count, style, &flags);
    }
    if (record) record->buffer = std::move(buffer);
}

void TessBezierChain(const TessPoint* controlPoints, const TessColor& color, double weight, int32_t count,
                     const CurveSettings* settings) {
    LineGradient gradient;
    LineGradient::Stop colorStop, weightStop;
    colorStop.color = color;
    weightStop.kind = LineGradient::WEIGHT;
    weightStop.weight = weight;
    // With one stop per channel, both neighbours are the same stop at every point, so colour and
    // weight stay constant along the chain.
    gradient.stops = {colorStop, weightStop};
    TessBezierChain(controlPoints, &gradient, count, settings, nullptr);
}
