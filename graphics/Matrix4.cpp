// Matrix4 operations.
#include "graphics/Matrix4.h"

#include <cmath>
#include <utility>

// Builds and combines 4x4 transforms for row vectors, stored row by row, in the same convention as
// Matrix3. The builders write only the elements they need and leave the others as the default
// constructor sets them. Products go through MultiplyMatrices, and TransformVector4 applies a
// matrix to a vector.
Matrix4 Matrix4::Zero() {
    Matrix4 r;
    for (float& e : r.m)
        e = 0;
    return r;
}

// The last row is weighted by v[3] in TransformVector4, so a vector with v[3] = 0 is not moved.
Matrix4 Matrix4::Translation(float tx, float ty, float tz) {
    Matrix4 r;
    r.m[12] = tx;
    r.m[13] = ty;
    r.m[14] = tz;
    return r;
}

Matrix4 Matrix4::Scaling(float sx, float sy, float sz) {
    Matrix4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

// Positive angles turn y towards z.
Matrix4 Matrix4::RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// Positive angles turn z towards x, hence the opposite placing of the signs.
Matrix4 Matrix4::RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

// Positive angles turn x towards y, as Matrix3::Rotation does.
Matrix4 Matrix4::RotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

// Visits only the pairs above the diagonal; going over all of them would swap each pair back.
void Matrix4::Transpose() {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap(m[i * 4 + j], m[j * 4 + i]);
}

// out must not overlap v, which is still read after out[0] is written.
void Matrix4::TransformVector4(const float v[4], float out[4]) const {
    for (int j = 0; j < 4; ++j)
        out[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + v[3] * m[12 + j];
}

Matrix4 Matrix4::operator+(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + o.m[i];
    return r;
}

Matrix4 Matrix4::operator-(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - o.m[i];
    return r;
}

Matrix4 Matrix4::operator*(float s) const {
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] * s;
    return r;
}

Matrix4 Matrix4::operator/(float s) const {
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] / s;
    return r;
}

// Applies o after the present transform; m *= m works, as the product is complete before it is
// assigned.
Matrix4& Matrix4::operator*=(const Matrix4& o) { return *this = MultiplyMatrices(*this, o); }

bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i)
        if (!(m[i] == o.m[i])) return false;
    return true;
}

// Applies a first, then b: Scaling(2, 2, 2) followed by Translation(10, 0, 0) has 10 in m[12], the
// reverse order has 20.
Matrix4 MultiplyMatrices(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = sum;
        }
    return r;
}
