// Matrix4: sixteen floats in the Matrix3 convention (translation in M[12..14]); the layout
// the shader uniform setters receive.
#pragma once

#include "graphics/Vector3.h"

class Matrix4 {
public:
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix4() = default;

    static Matrix4 Identity() { return Matrix4(); }
    static Matrix4 Zero();
    static Matrix4 Translation(float tx, float ty, float tz);
    static Matrix4 Scaling(float sx, float sy, float sz);
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);

    void Transpose();
    // out_j = sum over i of v_i * M[4i + j].
    void TransformVector4(const float v[4], float out[4]) const;

    Matrix4 operator+(const Matrix4& o) const;
    Matrix4 operator-(const Matrix4& o) const;
    Matrix4 operator*(float s) const;
    Matrix4 operator/(float s) const;
    Matrix4& operator+=(const Matrix4& o) { return *this = *this + o; }
    Matrix4& operator-=(const Matrix4& o) { return *this = *this - o; }
    Matrix4& operator*=(float s) { return *this = *this * s; }
    Matrix4& operator/=(float s) { return *this = *this / s; }
    Matrix4& operator*=(const Matrix4& o);
    bool operator==(const Matrix4& o) const;
};

// A x B: A is applied first, then B.
Matrix4 MultiplyMatrices(const Matrix4& a, const Matrix4& b);
