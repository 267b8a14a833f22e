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
};
