/*
 * Edits the parallel arrays of positions and values so that index i keeps meaning the same point
 * in both. An insert or a move can change a point's index, so callers that remember an index must
 * store the returned one.
 */
#include "editor/particles/CurvePointEditing.h"

#include <algorithm>
#include <utility>

#include "graphics/particles/ParticleCurve.h"

namespace {

void SwapPoints(ParticleCurve& curve, int32_t a, int32_t b) {
    std::swap(curve.times[size_t(a)], curve.times[size_t(b)]);
    std::swap(curve.values[size_t(a)], curve.values[size_t(b)]);
}

} // namespace

int32_t CurvePointCount(const ParticleCurve& curve) {
    return int32_t(std::min(curve.times.size(), curve.values.size()));
}

bool HoldsPoint(const ParticleCurve& curve, int32_t index) { return index >= 0 && index < CurvePointCount(curve); }

int32_t InsertCurvePoint(ParticleCurve& curve, float position, float value) {
    const int32_t count = CurvePointCount(curve);
    // Surplus entries are cut off first; otherwise the new position and value could end up at
    // different indices. A position equal to existing ones goes in after them.
    curve.times.resize(size_t(count));
    curve.values.resize(size_t(count));
    int32_t at = 0;
    while (at < count && curve.times[size_t(at)] <= position) ++at;
    curve.times.insert(curve.times.begin() + at, position);
    curve.values.insert(curve.values.begin() + at, value);
    return at;
}

int32_t MoveCurvePoint(ParticleCurve& curve, int32_t index, float position) {
    if (index <= 0 || !HoldsPoint(curve, index)) return index;
    curve.times[size_t(index)] = position;
    // Stopping at index 1 keeps the first point in place. Moving index 2 of 0, 0.3, 0.6 to 0.1
    // swaps once, gives 0, 0.1, 0.3 and answers 1. Equal positions do not swap.
    while (index > 1 && curve.times[size_t(index)] < curve.times[size_t(index - 1)]) {
        SwapPoints(curve, index, index - 1);
        --index;
    }
    while (index + 1 < CurvePointCount(curve) && curve.times[size_t(index + 1)] < curve.times[size_t(index)]) {
        SwapPoints(curve, index, index + 1);
        ++index;
    }
    return index;
}

bool RemoveCurvePoint(ParticleCurve& curve, int32_t index) {
    if (index <= 0 || !HoldsPoint(curve, index)) return false;
    curve.times.erase(curve.times.begin() + index);
    curve.values.erase(curve.values.begin() + index);
    return true;
}
