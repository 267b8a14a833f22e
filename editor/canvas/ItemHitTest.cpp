// Hit tests through the inverse of an item's transform.
#include "editor/canvas/ItemHitTest.h"

#include <cmath>

#include "graphics/Matrix3.h"

bool HitsItemRect(const Matrix3& itemTransform, const TRect& r, const FloatPoint& p) {
    const float* m = itemTransform.m;
    const float determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                              m[2] * (m[3] * m[7] - m[4] * m[6]);
    // A determinant of 0, or one that is infinite or not a number, leaves no inverse to work with,
    // so the answer is given before Invert is called.
    if (determinant == 0 || !std::isfinite(determinant)) return false;
    Matrix3 inverse = itemTransform;
    inverse.Invert();
    const Vector3 q = inverse.TransformVector({p.x, p.y, 1});
    // A determinant very close to 0 passes the test above, yet its inverse can still overflow.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    // Edges included: x <= p.x <= x + width.
    return q.x >= float(r.x) && q.x <= float(r.x + r.width) && q.y >= float(r.y) &&
           q.y <= float(r.y + r.height);
}
