// TRectF: a float rectangle {x, y, width, height}.
#pragma once

struct TRectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The right and bottom edges count as inside.
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px <= x + width && py <= y + height;
    }

    void Inflate(float n) {
        x -= n, y -= n, width += 2 * n, height += 2 * n;
    }
    void Deflate(float n) { Inflate(-n); }
    // Grows so that the point is inside.
    void Extend(float px, float py) {
        if (x > px) width += x - px, x = px;
        if (y > py) height += y - py, y = py;
        if (px > x + width) width = px - x;
        if (py > y + height) height = py - y;
    }

    // Becomes the intersection; an empty width or height empties both.
    void Intersect(const TRectF& other) {
        const float right = (x + width < other.x + other.width) ? x + width : other.x + other.width;
        const float bottom = (y + height < other.y + other.height) ? y + height : other.y + other.height;
        x = x > other.x ? x : other.x;
        y = y > other.y ? y : other.y;
        width = right - x;
        height = bottom - y;
        if (width <= 0 || height <= 0) width = height = 0;
    }
};
