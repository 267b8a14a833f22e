// wxPoint: an integer point or offset, also the point type of the scripts' point arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

struct wxPoint {
    int32_t x = 0;
    int32_t y = 0;

    wxPoint() = default;
    wxPoint(int32_t px, int32_t py) : x(px), y(py) {}

    void Set(int32_t px, int32_t py) {
        x = px;
        y = py;
    }

    bool operator==(const wxPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const wxPoint& o) const { return !(*this == o); }

    wxPoint operator+(const wxPoint& o) const {
        return {Wrap(uint32_t(x) + uint32_t(o.x)), Wrap(uint32_t(y) + uint32_t(o.y))};
    }
    wxPoint operator-(const wxPoint& o) const {
        return {Wrap(uint32_t(x) - uint32_t(o.x)), Wrap(uint32_t(y) - uint32_t(o.y))};
    }
    wxPoint operator-() const { return {Wrap(0u - uint32_t(x)), Wrap(0u - uint32_t(y))}; }
    wxPoint& operator+=(const wxPoint& o) { return *this = *this + o; }
    wxPoint& operator-=(const wxPoint& o) { return *this = *this - o; }

    // Single-precision arithmetic, truncated toward zero.
    wxPoint operator*(float f) const { return {Truncate(float(x) * f), Truncate(float(y) * f)}; }
    wxPoint operator/(float f) const { return {Truncate(float(x) / f), Truncate(float(y) / f)}; }
    wxPoint& operator*=(float f) { return *this = *this * f; }
    wxPoint& operator/=(float f) { return *this = *this / f; }

private:
    // Sums and differences wrap around at 32 bits, without signed overflow.
    static int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
    // Scripts can scale by any factor: results beyond 32 bits are clamped and NaN gives 0
    // rather than an undefined conversion.
    static int32_t Truncate(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
        if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }
};
