// TRect: an integer rectangle for scene geometry, hit tests, clipping and layout.
// Edges are inclusive pixel coordinates: the right edge is x + width - 1.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/wxPoint.h"

struct TRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    TRect() = default;
    TRect(int32_t px, int32_t py, int32_t w, int32_t h) : x(px), y(py), width(w), height(h) {}

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    void SetX(int32_t v) { x = v; }
    void SetY(int32_t v) { y = v; }
    void SetWidth(int32_t v) { width = v; }
    void SetHeight(int32_t v) { height = v; }

    // Sums are taken in 64 bits and wrap to 32 like the stored fields.
    int32_t GetRight() const { return int32_t(int64_t(x) + width - 1); }
    int32_t GetBottom() const { return int32_t(int64_t(y) + height - 1); }
    void SetRight(int32_t r) { width = int32_t(int64_t(r) - x + 1); }
    void SetBottom(int32_t b) { height = int32_t(int64_t(b) - y + 1); }

    wxPoint GetPosition() const { return {x, y}; }
    void SetPosition(const wxPoint& p) {
        x = p.x;
        y = p.y;
    }
    std::pair<int32_t, int32_t> GetSize() const { return {width, height}; }
    void SetSize(const std::pair<int32_t, int32_t>& size) {
        width = size.first;
        height = size.second;
    }
    wxPoint GetCenter() const { return {int32_t(int64_t(x) + width / 2), int32_t(int64_t(y) + height / 2)}; }

    void Offset(const wxPoint& p) { Offset(p.x, p.y); }
    void Offset(int32_t dx, int32_t dy) {
        x = int32_t(int64_t(x) + dx);
        y = int32_t(int64_t(y) + dy);
    }

    bool IsZero() const { return x == 0 && y == 0 && width == 0 && height == 0; }

    void Normalize();
    // Both bounds count as inside; the far bound is x + width, one beyond GetRight().
    bool Contains(const wxPoint& p) const;
    // The whole of inner lies within this rectangle; an equal rectangle lies inside.
    bool Contains(const TRect& inner) const;
    // Interiors overlap; rectangles that only touch do not intersect.
    bool Intersects(const TRect& o) const;
    void Intersect(const TRect& o);
    // The gap between the two on each axis is at most the tolerance (touching gives a gap of 1).
    bool IsNear(const TRect& o, int32_t tolerance) const;

    // Bounding rectangle of two near rectangles; throws std::invalid_argument when they are
    // not near, or, with strict set, when the result outgrows the larger of the two.
    static TRect Combine(const TRect& a, const TRect& b, int32_t tolerance, bool strict);
};
