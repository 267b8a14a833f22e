// TPointF: a float point of the GUI toolkit. Points compare by their integer parts, as the
// pixels they fall in.
#pragma once

#include <cstdint>

struct TPointF {
    float x = 0;
    float y = 0;

    TPointF operator+(const TPointF& o) const { return {x + o.x, y + o.y}; }
    TPointF operator-(const TPointF& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const TPointF& o) const {
        return int32_t(x) == int32_t(o.x) && int32_t(y) == int32_t(o.y);
    }
    // By x, then by y; a point is before an equal one.
    bool IsBefore(const TPointF& o) const { return x < o.x || (x == o.x && y <= o.y); }
};
