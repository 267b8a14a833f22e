// Matrix3: the engine's 2D homogeneous transform. A point (x, y) maps to
// (x*m[0] + y*m[3] + m[6], x*m[1] + y*m[4] + m[7]); A.Multiply(B) applies A first, then B.
#pragma once

#include "graphics/Vector3.h"

class Matrix4;

class Matrix3 {
public:
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Matrix3() = default;

    static Matrix3 Identity() { return Matrix3(); }
    static Matrix3 Translation(float tx, float ty);
    static Matrix3 Scaling(float sx, float sy);
    // Positive angles turn x towards y.
    static Matrix3 Rotation(float angle);
    static Matrix3 RotationX(float angle);
    static Matrix3 RotationY(float angle);

    Matrix3 Multiply(const Matrix3& other) const;
    Vector3 TransformVector(const Vector3& v) const;
    // No check: a singular matrix gets non-finite elements.
    void Invert();
    void Transpose();
    Matrix4 ToMatrix4() const;

    Matrix3 operator+(const Matrix3& o) const;
    Matrix3 operator-(const Matrix3& o) const;
    Matrix3 operator*(float s) const;
    Matrix3 operator/(float s) const;
    Matrix3& operator+=(const Matrix3& o) { return *this = *this + o; }
    Matrix3& operator-=(const Matrix3& o) { return *this = *this - o; }
    Matrix3& operator*=(float s) { return *this = *this * s; }
    Matrix3& operator/=(float s) { return *this = *this / s; }
    Matrix3& operator*=(const Matrix3& o) { return *this = Multiply(o); }
    bool operator==(const Matrix3& o) const;
};
