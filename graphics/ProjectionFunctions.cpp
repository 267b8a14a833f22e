// Projections and view matrices.
#include "graphics/ProjectionFunctions.h"

#include <cmath>

#include "graphics/TGraphicsSubSystem.h"

// Builds matrices for row vectors, with depth running from 0 at the near plane to 1 at the far
// plane in the perspective forms. Only the orthographic one consults the device, and it stays
// unadjusted while there is none. Opposite edges must differ, as their differences are divisors.
Matrix4 MakeOrthoProjection(float l, float r, float b, float t) {
    Matrix4 p = Matrix4::Zero();
    p.m[0] = 2 / (r - l);
    p.m[5] = 2 / (t - b);
    p.m[10] = 1;
    p.m[12] = -(r + l) / (r - l);
    p.m[13] = -(t + b) / (t - b);
    p.m[15] = 1;
    const TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!device) return p;
    // The shift comes before the projection, in the caller's units, whereas the flip below negates
    // the projected y. With both flags set only the shift applies.
    if (device->HasHalfPixelOffset()) return MultiplyMatrices(Matrix4::Translation(-0.5f, -0.5f, 0), p);
    if (device->IsProjectionFlipped()) return MultiplyMatrices(p, Matrix4::Scaling(1, -1, 1));
    return p;
}

// Here w and h are full extents at the near plane. Output w is the input z; with n = 1 and f = 3,
// z = 1 gives depth 0 and z = 3 gives 1.
Matrix4 MakePerspectiveProjection(float n, float f, float w, float h) {
    Matrix4 p = Matrix4::Zero();
    p.m[0] = 2 * n / w;
    p.m[5] = 2 * n / h;
    p.m[10] = f / (f - n);
    p.m[11] = 1;
    p.m[14] = -n * f / (f - n);
    return p;
}

// Here c is half the extent, so this equals the form above with w = h = 2c.
Matrix4 MakePerspectiveProjectionUniform(float n, float f, float c) {
    Matrix4 p = Matrix4::Zero();
    p.m[0] = p.m[5] = n / c;
    p.m[10] = f / (f - n);
    p.m[11] = 1;
    p.m[14] = -n * f / (f - n);
    return p;
}

// Removes from u its part along d, so u must not be parallel to d. The axes s, v, d become
// columns, so a transformed vector holds its components along them; there is no translation.
Matrix4 MakeLookAtMatrix(const Vector3& d, const Vector3& u) {
    Vector3 v = u - d * u.Dot(d);
    v.Normalize();
    const Vector3 s = v.Cross(d);
    Matrix4 r;
    const float rows[3][3] = {{s.x, v.x, d.x}, {s.y, v.y, d.y}, {s.z, v.z, d.z}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i * 4 + j] = rows[i][j];
        r.m[i * 4 + 3] = 0;
    }
    return r;
}

Matrix4 MakeLookAtMatrixFromAngles(float a, float b, const Vector3& up) {
    return MakeLookAtMatrix(Vector3(std::cos(a) * std::sin(b), std::sin(a) * std::sin(b), std::cos(b)), up);
}
