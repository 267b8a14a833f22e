// Path measuring and evaluation.
#include "graphics/skeleton/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace spine {

void PathCurve::set(const float* world, int vertexCount, bool closed) {
    const int pointCount = vertexCount / 3;
    closed_ = closed;
    // Four points, 12 vertices, make four curves when closed and three when open. A single open
    // point makes none, and the path is then empty.
    curveCount_ = closed ? pointCount : pointCount - 1;
    if (curveCount_ < 1) {
        curveCount_ = 0;
        points_.clear();
        lengths_.clear();
        return;
    }
    // Curve i uses vertices 3i + 1 .. 3i + 4; the closing curve ends at vertices 0 and 1.
    points_.resize(size_t(curveCount_) * 6 + 2);
    for (int v = 0; v < curveCount_ * 3 + 1; ++v) {
        // Starting at vertex 1 skips the handle before the first point. For a closed path of 12
        // vertices, v = 12 wraps to vertex 1, the first point again; an open one stops at vertex
        // 10.
        const int source = (v + 1) % vertexCount;
        points_[size_t(v) * 2] = world[source * 2];
        points_[size_t(v) * 2 + 1] = world[source * 2 + 1];
    }
    lengths_.resize(size_t(curveCount_) * segments + 1);
    lengths_[0] = 0;
    float lastX = points_[0], lastY = points_[1], total = 0;
    for (int curve = 0; curve < curveCount_; ++curve)
        for (int piece = 1; piece <= segments; ++piece) {
            float x, y, angle;
            evaluate(curve, float(piece) / segments, x, y, angle);
            total += std::hypot(x - lastX, y - lastY);
            lengths_[size_t(curve) * segments + size_t(piece)] = total;
            lastX = x, lastY = y;
        }
}

void PathCurve::evaluate(int curve, float t, float& x, float& y, float& angle) const {
    const float* p = controls(curve);
    const float u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    x = w0 * p[0] + w1 * p[2] + w2 * p[4] + w3 * p[6];
    y = w0 * p[1] + w1 * p[3] + w2 * p[5] + w3 * p[7];
    // The derivative gives the direction. It vanishes at an end whose handle lies on its point,
    // and the line from the curve's start to its end stands in.
    float dx = 3 * u * u * (p[2] - p[0]) + 6 * u * t * (p[4] - p[2]) + 3 * t * t * (p[6] - p[4]);
    float dy = 3 * u * u * (p[3] - p[1]) + 6 * u * t * (p[5] - p[3]) + 3 * t * t * (p[7] - p[5]);
    if (std::abs(dx) < 1e-6f && std::abs(dy) < 1e-6f)
        dx = p[6] - p[0], dy = p[7] - p[1]; // handle on its point
    angle = std::atan2(dy, dx);
}

void PathCurve::pointAt(float distance, bool constantSpeed, float& x, float& y, float& angle) const {
    const float total = length();
    // Without a usable length or distance the result is the path's first point, or the origin when
    // there are no curves, with angle 0. This also keeps total from being a zero divisor below.
    if (curveCount_ == 0 || !(total > 0) || !std::isfinite(distance)) {
        x = curveCount_ ? points_[0] : 0, y = curveCount_ ? points_[1] : 0, angle = 0;
        return;
    }
    if (closed_) {
        // fmod keeps the sign, so -30 on a path of 200 stays -30 and needs the length added to
        // become 170.
        distance = std::fmod(distance, total);
        if (distance < 0) distance += total;
    } else if (distance < 0 || distance > total) { // straight on from the nearer end
        const bool before = distance < 0;
        evaluate(before ? 0 : curveCount_ - 1, before ? 0.0f : 1.0f, x, y, angle);
        // Negative before the start, so the step along the direction of travel goes backwards from
        // the first point.
        const float beyond = before ? distance : distance - total;
        x += std::cos(angle) * beyond, y += std::sin(angle) * beyond;
        return;
    }
    if (!constantSpeed) {
        // With three curves and a total of 300, distance 150 gives 1.5: curve 1 at t = 0.5. At the
        // full length this gives 3, which the min turns into curve 2 at t = 1.
        const float place = distance / total * float(curveCount_);
        const int curve = std::min(int(place), curveCount_ - 1);
        evaluate(curve, place - float(curve), x, y, angle);
        return;
    }
    // The first and last entries are left out of the search, so piece + 1 is a valid index even
    // when the distance equals the total.
    const auto after = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
    const size_t piece = size_t(after - lengths_.begin()) - 1; // lengths_[piece] <= distance
    // Along the measuring piece, so that distances are exact where the path is straight.
    const float start = lengths_[piece], span = lengths_[piece + 1] - start;
    const float within = span > 0 ? (distance - start) / span : 0;
    // Piece 40 of 32 per curve is in curve 1, with t0 = 8 / 32 = 0.25.
    const int curve = int(piece / segments);
    const float t0 = float(piece % segments) / segments, t1 = t0 + 1.0f / segments;
    float x0, y0, x1, y1, unused;
    evaluate(curve, t0, x0, y0, unused);
    evaluate(curve, t1, x1, y1, unused);
    x = x0 + (x1 - x0) * within, y = y0 + (y1 - y0) * within;
    // Only the angle is wanted here; x0 and y0 are overwritten because the position is already
    // set.
    evaluate(curve, t0 + within / segments, x0, y0, angle);
}

} // namespace spine
