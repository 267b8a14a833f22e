// Vector3 operations that need the maths library.
#include "graphics/Vector3.h"

#include <cmath>

#include "graphics/Matrix3.h"

// These operations update the vector in place, so old components are saved wherever a later line
// still needs them: the matrix product reads from a full copy, the rotations hold back one new
// coordinate.
Vector3& Vector3::operator*=(const Matrix3& m) {
    const Vector3 v = *this;
    x = v.x * m.m[0] + v.y * m.m[1] + v.z * m.m[2];
    y = v.x * m.m[3] + v.y * m.m[4] + v.z * m.m[5];
    z = v.x * m.m[6] + v.y * m.m[7] + v.z * m.m[8];
    return *this;
}

float Vector3::Length() const { return std::sqrt(Dot(*this)); }

float Vector3::Normalize() {
    const float length = Length();
    *this /= length;
    return length;
}

// Angles are in radians. A quarter turn takes +y to -z here, +x to +z in RotateY and +x to +y in
// RotateZ.
void Vector3::RotateX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float ny = y * c + z * s;
    z = z * c - y * s;
    y = ny;
}

void Vector3::RotateY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float nx = x * c - z * s;
    z = z * c + x * s;
    x = nx;
}

void Vector3::RotateZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float nx = x * c - y * s;
    y = y * c + x * s;
    x = nx;
}

// t is not clamped, so 2 lands beyond b.
Point2 LerpPoint(const Point2& a, const Point2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
