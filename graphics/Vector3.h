// Vector3: three floats, with the vector operations the transforms need.
#pragma once

class Matrix3;

class Vector3 {
public:
    float x = 0, y = 0, z = 0;

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // x' = x*m[0] + y*m[1] + z*m[2] and so on: the row form of the product.
    Vector3& operator*=(const Matrix3& m);
    // Exact: a NaN component makes two vectors unequal.
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 Cross(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float Length() const;
    // Returns the former length; a zero vector becomes non-finite.
    float Normalize();
    // b projected onto this vector.
    Vector3 Project(const Vector3& b) const { return *this * (Dot(b) / Dot(*this)); }
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
};

struct Point2 {
    float x = 0, y = 0;
};
Point2 LerpPoint(const Point2& a, const Point2& b, float t);
