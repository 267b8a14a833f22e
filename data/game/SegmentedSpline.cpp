// SegmentedSpline: building the pieces from the control points.
#include "data/game/SegmentedSpline.h"

namespace {

// The point mirrored far out beyond the anchor, so that the piece leaves the anchor towards
// the handle: anchor - 10 * (handle - anchor).
CurvePoint Outside(const CurvePoint& anchor, const CurvePoint& handle) {
    return {anchor.x - 10.0f * (handle.x - anchor.x), anchor.y - 10.0f * (handle.y - anchor.y)};
}

} // namespace

void SegmentedSpline::Build(const std::vector<CurvePoint>& p, bool /*closed*/) {
    segments.clear();
    const int32_t n = static_cast<int32_t>(p.size());
    if (n < 1) return;
    const int32_t count = (n - 1) / 3;
    segments.reserve(count);
    for (int32_t k = 0; k < count; ++k) {
        if (k == 0) {
            segments.emplace_back(
                std::vector<CurvePoint>{Outside(p[0], p[1]), p[1], p[2], Outside(p[3], p[2])}, false, 1);
        } else {
            const int32_t i = 3 * k + 1;
            segments.emplace_back(std::vector<CurvePoint>{Outside(p[i], p[i - 2]), p[i - 2], p[i + 1],
                                                          Outside(p[i + 2], p[i + 1])},
                                  false, 1);
        }
    }
}
