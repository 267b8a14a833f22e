// Matrix3 operations.
#include "graphics/Matrix3.h"

#include <cmath>
#include <utility>

#include "graphics/Matrix4.h"

// Builds and combines 3x3 transforms for row vectors, stored row by row, with the translation in
// the last row. The builders start from the identity and set only the elements that differ. Invert
// and Transpose change the matrix in place, while the other operations return a new one.
Matrix3 Matrix3::Translation(float tx, float ty) {
    Matrix3 r;
    r.m[6] = tx;
    r.m[7] = ty;
    return r;
}

Matrix3 Matrix3::Scaling(float sx, float sy) {
    Matrix3 r;
    r.m[0] = sx;
    r.m[4] = sy;
    return r;
}

// A quarter turn takes (1, 0) to (0, 1).
Matrix3 Matrix3::Rotation(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[3] = -s;
    r.m[4] = c;
    return r;
}

// Turns y towards z for positive angles.
Matrix3 Matrix3::RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3 r;
    r.m[4] = c;
    r.m[5] = s;
    r.m[7] = -s;
    r.m[8] = c;
    return r;
}

// Turns z towards x, which is why the minus sign sits in m[2] here.
Matrix3 Matrix3::RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[6] = s;
    r.m[8] = c;
    return r;
}

// Order matters: Scaling(2, 2).Multiply(Translation(10, 0)) takes x = 1 to 12, the reverse order
// takes it to 22. The result is built apart from both operands, so a matrix can be multiplied by
// itself.
Matrix3 Matrix3::Multiply(const Matrix3& b) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3] * b.m[j] + m[i * 3 + 1] * b.m[3 + j] + m[i * 3 + 2] * b.m[6 + j];
    return r;
}

// There is no division by the resulting z. A vector with z = 1 is translated, one with z = 0 is
// not.
Vector3 Matrix3::TransformVector(const Vector3& v) const {
    return {v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
            v.x * m[2] + v.y * m[5] + v.z * m[8]};
}

// Divides the adjugate by the determinant, which is expanded along the first row from c0, c3 and
// c6. Scaling(2, 4) has c0 = 4 and det = 8, so m[0] becomes 0.5.
void Matrix3::Invert() {
    const float c0 = m[8] * m[4] - m[7] * m[5];
    const float c3 = m[6] * m[5] - m[8] * m[3];
    const float c6 = m[7] * m[3] - m[6] * m[4];
    const float det = m[0] * c0 + m[1] * c3 + m[2] * c6;
    // A separate result, because the later elements still read the old ones.
    Matrix3 r;
    r.m[0] = c0 / det;
    r.m[1] = (m[7] * m[2] - m[8] * m[1]) / det;
    r.m[2] = (m[5] * m[1] - m[4] * m[2]) / det;
    r.m[3] = c3 / det;
    r.m[4] = (m[8] * m[0] - m[6] * m[2]) / det;
    r.m[5] = (m[3] * m[2] - m[5] * m[0]) / det;
    r.m[6] = c6 / det;
    r.m[7] = (m[6] * m[1] - m[7] * m[0]) / det;
    r.m[8] = (m[4] * m[0] - m[3] * m[1]) / det;
    *this = r;
}

void Matrix3::Transpose() {
    std::swap(m[1], m[3]);
    std::swap(m[2], m[6]);
    std::swap(m[5], m[7]);
}

// The third row and column move to the fourth, so the 2D translation lands in m[12] and m[13];
// m[10] = 1 lets z pass unchanged.
Matrix4 Matrix3::ToMatrix4() const {
    Matrix4 r = Matrix4::Zero();
    r.m[0] = m[0];
    r.m[1] = m[1];
    r.m[3] = m[2];
    r.m[4] = m[3];
    r.m[5] = m[4];
    r.m[7] = m[5];
    r.m[10] = 1;
    r.m[12] = m[6];
    r.m[13] = m[7];
    r.m[15] = m[8];
    return r;
}

Matrix3 Matrix3::operator+(const Matrix3& o) const {
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] + o.m[i];
    return r;
}

Matrix3 Matrix3::operator-(const Matrix3& o) const {
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] - o.m[i];
    return r;
}

Matrix3 Matrix3::operator*(float s) const {
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] * s;
    return r;
}

Matrix3 Matrix3::operator/(float s) const {
    Matrix3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = m[i] / s;
    return r;
}

// Exact comparison without tolerance; a matrix holding a NaN is not even equal to itself.
bool Matrix3::operator==(const Matrix3& o) const {
    for (int i = 0; i < 9; ++i)
        if (!(m[i] == o.m[i])) return false;
    return true;
}
