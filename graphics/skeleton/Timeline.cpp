// Key search and curve evaluation. A Bézier span is solved for its parameter by bisection,
// which ends after a fixed number of steps whatever the control points are.
#include "graphics/skeleton/Timeline.h"

#include <algorithm>

namespace spine {

int64_t propertyId(TimelineKind kind, int index) {
    return int64_t(kind) << 32 | uint32_t(index);
}

void CurveTimeline::addKey(float time, const float* keyValues) {
    times.push_back(time);
    values.insert(values.end(), keyValues, keyValues + valueCount);
    curves.push_back(Linear);
    bezier.resize(bezier.size() + size_t(valueCount) * 4, 0.0f);
}

void CurveTimeline::setStepped(int key) {
    curves[size_t(key)] = Stepped;
}

void CurveTimeline::setBezier(int key, const float* controls) {
    curves[size_t(key)] = Bezier;
    std::copy(controls, controls + valueCount * 4, bezier.begin() + key * valueCount * 4);
}

float CurveTimeline::bezierAt(int key, int channel, float time, float v1, float v2) const {
    const double t1 = times[size_t(key)], t2 = times[size_t(key) + 1];
    const float* c = &bezier[size_t((key * valueCount + channel) * 4)];
    // x(s) rises from t1 to t2 because the control times lie between them (the reader clamps them).
    const auto cubic = [](double p0, double p1, double p2, double p3, double s) {
        const double r = 1 - s;
        return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
    };
    double low = 0, high = 1;
    for (int step = 0; step < 48; ++step) {
        const double mid = (low + high) / 2;
        (cubic(t1, c[0], c[2], t2, mid) < time ? low : high) = mid;
    }
    return float(cubic(v1, c[1], c[3], v2, (low + high) / 2));
}

} // namespace spine
